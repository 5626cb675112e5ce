// Cutting a picture into blocks and copying parts of it back out.
#include "platform/render/detail/BlockPixels.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace astro::detail {

namespace {
constexpr int kBlockPixels = BlockPixels::kSide * BlockPixels::kSide;

// The pitch is in bytes and may include padding, so the step is taken on a byte pointer before
// casting back to pixels.
const std::uint32_t* rowOf(const SDL_Surface& s, int y) {
  return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s.pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s.pitch);
}
}  // namespace

std::unique_ptr<BlockPixels> BlockPixels::from(const SDL_Surface& surface) {
  // Pixels are read as 32-bit words throughout, so other depths are refused with null.
  if (!surface.format || surface.format->BytesPerPixel != 4) return nullptr;
  auto out = begin(surface.w, surface.h);
  if (!out) return nullptr;
  for (int band = 0; band < out->rows_; ++band) out->addBand(band, rowOf(surface, band * kSide), surface.pitch / 4);
  return out;
}

std::unique_ptr<BlockPixels> BlockPixels::begin(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto out = std::make_unique<BlockPixels>();
  out->width_ = width;
  out->height_ = height;
  // Rounded up so a partial block at the right edge gets its own column: 100 pixels need 7 blocks,
  // the last with 4 pixels in use.
  out->columns_ = (width + kSide - 1) / kSide;
  out->rows_ = (height + kSide - 1) / kSide;
  const std::size_t blocks = static_cast<std::size_t>(out->columns_) * static_cast<std::size_t>(out->rows_);
  // index_ stores pixel offsets as signed 32-bit numbers, so the whole picture must fit that range
  // even if no block turns out clear.
  if (blocks * kBlockPixels > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return nullptr;
  out->index_.assign(blocks, -1);
  // Room for every block, which takes memory only as far as blocks are written into it.
  out->pixels_.reserve(blocks * kBlockPixels);
  return out;
}

void BlockPixels::addBand(int band, const std::uint32_t* rows, int pitchPixels) {
  // n is the number of picture rows in this band: for a height of 40, band 2 has 8 and band 3 has
  // -8, which is ignored. A negative band would still give a positive n, hence its own test.
  const int y0 = band * kSide, n = std::min(height_ - y0, kSide);
  if (band < 0 || n <= 0) return;
  auto row = [&](int y) { return rows + static_cast<std::ptrdiff_t>(y) * pitchPixels; };
  for (int bc = 0; bc < columns_; ++bc) {
    const int x0 = bc * kSide, w = std::min(width_ - x0, kSide);
    // Held when any pixel is not clear: its rows are looked at until one is.
    bool any = false;
    for (int y = 0; y < n && !any; ++y) {
      std::uint32_t alpha = 0;
      // ORing the whole words of a row avoids a branch per pixel; the mask afterwards keeps just
      // the alpha bits.
      for (int x = x0; x < x0 + w; ++x) alpha |= row(y)[x];
      any = (alpha & 0xFF000000u) != 0;
    }
    if (!any) continue;
    // Blocks are appended as they are found, so the offset is the current end and must be read
    // before the resize.
    const std::size_t at = pixels_.size();
    index_[static_cast<std::size_t>(band * columns_ + bc)] = static_cast<std::int32_t>(at);
    // Zero filling leaves the part of an edge block beyond the picture clear.
    pixels_.resize(at + kBlockPixels, 0u);
    for (int y = 0; y < n; ++y) {
      std::memcpy(&pixels_[at + static_cast<std::size_t>(y * kSide)], row(y) + x0, static_cast<std::size_t>(w) * 4);
    }
  }
}

// Each output row is split at block borders: x 10 with w 30 is copied as 10 to 16, 16 to 32 and 32
// to 40. The pitch is in bytes here, unlike addBand's.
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
        // Written out explicitly, so the caller need not clear the destination first.
        std::memset(dst + (sx - x), 0, n);
      } else {
        // Offset inside the block: picture pixel (20, 35) is in block column 1, row 2, at 3 x 16 +
        // 4 = 52 pixels from the block's start.
        std::memcpy(dst + (sx - x), &pixels_[static_cast<std::size_t>(at + ry * kSide + (sx - bc * kSide))], n);
      }
      sx = end;
    }
  }
}

}  // namespace astro::detail
