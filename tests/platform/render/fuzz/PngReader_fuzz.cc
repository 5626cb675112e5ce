// libFuzzer target for picture files: any bytes are read into a picture of the size its header
// gives, both as a surface and as blocks, or refused (or left to SDL_image) with a reason.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/detail/PngReader.h"

namespace png = astro::detail::png;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/astro-fuzz-png-" + std::to_string(getpid()) + ".png";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  for (bool asBlocks : {false, true}) {
    png::Decoded d;
    std::string error;
    switch (png::read(path, asBlocks, d, error)) {
      case png::Result::Read: {
        const int w = d.blocks ? d.blocks->width() : d.surface ? d.surface->w : 0;
        const int h = d.blocks ? d.blocks->height() : d.surface ? d.surface->h : 0;
        if (w <= 0 || h <= 0 || w > png::kLargestSide || h > png::kLargestSide) std::abort();
        if (static_cast<bool>(d.blocks) != asBlocks) std::abort();
        break;
      }
      case png::Result::Failed:
        if (error.empty() || d.surface || d.blocks) std::abort();
        break;
      case png::Result::NotOurs:
        break;
    }
  }
  return 0;
}
