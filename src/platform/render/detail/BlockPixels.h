// A decoded atlas as the software renderer keeps it: cut into small square blocks, the fully
// clear ones left out. Characters' and objects' sheets are mostly clear around their frames, so
// this holds them in about half the memory of the whole picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace astro::detail {

class BlockPixels {
 public:
  static constexpr int kSide = 16;  ///< pixels across a block

  /// The pixels of a 32-bit ARGB surface.
  static std::unique_ptr<BlockPixels> from(const SDL_Surface& surface);
  /// An empty picture of this size, to be given its rows band by band (addBand); null when the
  /// size is empty or too large to index.
  static std::unique_ptr<BlockPixels> begin(int width, int height);
  /// Band b: picture rows b x kSide on (kSide of them, fewer in the last band), 32-bit ARGB,
  /// rows pitchPixels apart. Bands are given in order from the top.
  void addBand(int band, const std::uint32_t* rows, int pitchPixels);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Bytes held.
  std::size_t bytes() const { return pixels_.size() * 4 + index_.size() * 4; }

  /// Copies the part (x, y, w, h) of the picture, which must lie inside it, into rows of pitch
  /// bytes starting at out; clear where no block is held.
  void copy(int x, int y, int w, int h, std::uint32_t* out, int pitch) const;

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::int32_t> index_;    ///< per block, its first pixel in pixels_, or -1 when clear
  std::vector<std::uint32_t> pixels_;  ///< the held blocks, kSide x kSide each, rows of kSide
};

}  // namespace astro::detail
