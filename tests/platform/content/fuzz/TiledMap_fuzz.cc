// libFuzzer target for Tiled maps (and, through "source", their tilesets): any text is read into
// a map whose every number is finite and whose tiles all belong to a tileset, or refused with a
// message naming the file.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/content/TiledMap.h"

namespace {

void checkLayers(const astro::tiled::Map& map, const std::vector<astro::tiled::Layer>& layers) {
  for (const auto& layer : layers) {
    if (!std::isfinite(layer.offsetX) || !std::isfinite(layer.offsetY)) std::abort();
    for (std::uint32_t gid : layer.data) {
      if (gid != 0 && !map.tilesetFor(gid)) std::abort();
    }
    for (const auto& o : layer.objects) {
      const glm::vec2 at = map.toWorld(o.x + o.width, o.y + o.height);
      if (!std::isfinite(at.x) || !std::isfinite(at.y)) std::abort();
    }
    checkLayers(map, layer.layers);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto map = astro::tiled::parseMap(text, "fuzz/Fase_fuzz.tmj", error);
  if (!map) {
    if (error.find("Fase_fuzz.tmj") == std::string::npos) std::abort();
    return 0;
  }
  checkLayers(*map, map->layers);
  return 0;
}
