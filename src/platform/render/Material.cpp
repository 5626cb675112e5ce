// Texture offsets and scales by name.
#include "platform/render/Material.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"

namespace astro {

namespace {
// Reads and writes the offset and scale of the main texture by name. Both setters go through a
// check that logs an unknown name and leaves the fields alone, while the getter quietly answers
// zero for one.
bool known(std::string_view name) {
  if (name == Material::kMainTexture) return true;
  log::error(fmt::format("MATERIAL HAS NO TEXTURE \"{}\"", name));
  return false;
}
}  // namespace

void Material::setTextureOffset(std::string_view name, glm::vec2 offset) {
  if (known(name)) mainTextureOffset = offset;
}

glm::vec2 Material::textureOffset(std::string_view name) const {
  return name == kMainTexture ? mainTextureOffset : glm::vec2(0.0f);
}

void Material::setTextureScale(std::string_view name, glm::vec2 scale) {
  if (known(name)) mainTextureScale = scale;
}

}  // namespace astro
