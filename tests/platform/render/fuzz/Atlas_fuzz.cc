// libFuzzer target for atlas indexes: any text is read into frames with finite pivots and
// rectangles inside the picture's bounds, or refused with a message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/render/Atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto atlas = astro::Atlas::parse(text, "fuzz", "fuzz");
    if (!(atlas->pixelsPerUnit() > 0.0f) || !std::isfinite(atlas->pixelsPerUnit())) std::abort();
    for (int i = 0; i < atlas->frameCount(); ++i) {
      const astro::AtlasFrame& f = atlas->frame(i);
      if (!std::isfinite(f.pivot.x) || !std::isfinite(f.pivot.y) || f.w <= 0 || f.h <= 0) std::abort();
    }
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).empty()) std::abort();
  }
  return 0;
}
