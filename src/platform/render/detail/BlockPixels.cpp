// Cutting a picture into blocks and copying parts of it back out.
#include "platform/render/detail/BlockPixels.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace astro::detail {

namespace {
constexpr int kBlockPixels = BlockPixels::kSide * BlockPixels::kSide;

const std::uint32_t* rowOf(const SDL_Surface& s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s.pitch);
}
}  // namespace

std::unique_ptr<BlockPixels> BlockPixels::from(const SDL_Surface& surface) {
  if (!surface.format || surface.format->BytesPerPixel != 4 || surface.w <= 0 || surface.h <= 0) return nullptr;
  auto out = std::make_unique<BlockPixels>();
  out->width_ = surface.w;
  out->height_ = surface.h;
  out->columns_ = (surface.w + kSide - 1) / kSide;
  out->rows_ = (surface.h + kSide - 1) / kSide;
  const std::size_t blocks = static_cast<std::size_t>(out->columns_) * static_cast<std::size_t>(out->rows_);
  out->index_.assign(blocks, -1);
  // Which blocks hold any pixel that is not clear: a block's rows are looked at until one is.
  std::size_t held = 0;
  for (int br = 0; br < out->rows_; ++br) {
    const int y0 = br * kSide, y1 = std::min(surface.h, y0 + kSide);
    for (int bc = 0; bc < out->columns_; ++bc) {
      const int x0 = bc * kSide, x1 = std::min(surface.w, x0 + kSide);
      bool any = false;
      for (int y = y0; y < y1 && !any; ++y) {
        const std::uint32_t* row = rowOf(surface, y);
        std::uint32_t alpha = 0;
        for (int x = x0; x < x1; ++x) alpha |= row[x];
        any = (alpha & 0xFF000000u) != 0;
      }
      if (any) {
        out->index_[static_cast<std::size_t>(br * out->columns_ + bc)] = 0;
        ++held;
      }
    }
  }
  if (held * kBlockPixels > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return nullptr;
  out->pixels_.assign(held * kBlockPixels, 0u);
  std::int32_t next = 0;
  for (int br = 0; br < out->rows_; ++br) {
    const int y0 = br * kSide, y1 = std::min(surface.h, y0 + kSide);
    for (int bc = 0; bc < out->columns_; ++bc) {
      std::int32_t& at = out->index_[static_cast<std::size_t>(br * out->columns_ + bc)];
      if (at < 0) continue;
      at = next;
      next += kBlockPixels;
      const int x0 = bc * kSide, n = std::min(surface.w, x0 + kSide) - x0;
      for (int y = y0; y < y1; ++y) {
        std::memcpy(&out->pixels_[static_cast<std::size_t>(at + (y - y0) * kSide)], rowOf(surface, y) + x0,
                    static_cast<std::size_t>(n) * 4);
      }
    }
  }
  return out;
}

void BlockPixels::copy(int x, int y, int w, int h, std::uint32_t* out, int pitch) const {
  for (int row = 0; row < h; ++row) {
    const int sy = y + row, br = sy / kSide, ry = sy - br * kSide;
    auto* dst = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(out) +
                                                 static_cast<std::ptrdiff_t>(row) * pitch);
    for (int sx = x; sx < x + w;) {
      const int bc = sx / kSide, end = std::min(x + w, (bc + 1) * kSide);
      const std::int32_t at = index_[static_cast<std::size_t>(br * columns_ + bc)];
      const std::size_t n = static_cast<std::size_t>(end - sx) * 4;
      if (at < 0) {
        std::memset(dst + (sx - x), 0, n);
      } else {
        std::memcpy(dst + (sx - x), &pixels_[static_cast<std::size_t>(at + ry * kSide + (sx - bc * kSide))], n);
      }
      sx = end;
    }
  }
}

}  // namespace astro::detail
