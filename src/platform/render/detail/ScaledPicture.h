// The software renderer's fast path: a part of a picture scaled once to its size on screen,
// premultiplied, cut into blocks that are empty, opaque or mixed, and then copied straight into
// the target's pixels: opaque blocks row by row, mixed ones blended, empty ones skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace astro::detail {

/// 32-bit ARGB pixels to scale from (not premultiplied): a picture of width x height, or the
/// part of it from (x0, y0) on that a copy reads (see ScaledPicture::reads).
struct SourcePixels {
  const std::uint8_t* pixels = nullptr;  ///< the pixel at (x0, y0)
  int pitch = 0;                         ///< bytes per row
  int width = 0, height = 0;
  int x0 = 0, y0 = 0;
};

/// A colour multiplied into what is drawn, 0-255 per channel; alpha fades.
struct Modulation {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

class ScaledPicture {
 public:
  static constexpr int kBlock = 64;  ///< pixels across a block

  /// The rectangle (x, y, w, h) of the source, in its pixels and possibly fractional, scaled to
  /// width x height (nearest or linear) and mirrored as asked. Null when the sizes are empty.
  static std::unique_ptr<ScaledPicture> make(const SourcePixels& source, const float rect[4], int width, int height,
                                             bool linear, bool flipX, bool flipY);

  /// The pixels of a width x height picture that a copy of the rectangle reads: (x, y, w, h).
  static void reads(const float rect[4], int width, int height, int out[4]);

  int width() const { return shown_w_; }
  int height() const { return shown_h_; }
  /// Every pixel fully opaque.
  bool opaque() const { return opaque_; }
  /// Bytes held.
  std::size_t bytes() const { return bytes_; }

  /// The same for a copy of a picture enlarged two times or more: made at half its size and
  /// drawn with every pixel doubled, which shows the same at a quarter of the memory.
  static std::unique_ptr<ScaledPicture> makeDoubled(const SourcePixels& source, const float rect[4], int width,
                                                    int height, bool linear, bool flipX, bool flipY);

  /// Draws the part (fromX, fromY, w, h) of this copy with its top-left corner at (toX, toY) of a
  /// 32-bit xRGB target, clipped to the target.
  void draw(SDL_Surface* target, int fromX, int fromY, int w, int h, int toX, int toY, Modulation mod) const;

  /// The same with the whole copy stretched to stretchW x stretchH first (nearest pixel): how a
  /// picture is shown while its size keeps changing (a camera zoom), until it is scaled anew.
  void drawStretched(SDL_Surface* target, int fromX, int fromY, int w, int h, int toX, int toY, int stretchW,
                     int stretchH, Modulation mod) const;

  /// Whether a surface is one the fast path can draw into.
  static bool drawable(const SDL_Surface* target);

 private:
  enum class Kind : std::uint8_t { Empty, Opaque, Mixed };
  struct Block {
    Kind kind = Kind::Empty;
    std::unique_ptr<std::uint32_t[]> pixels;  ///< blockWidth x blockHeight, null when empty
  };
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  int shown_w_ = 0, shown_h_ = 0;  ///< the size drawn: twice the blocks' when doubled
  bool doubled_ = false;
  bool opaque_ = true;
  std::size_t bytes_ = 0;
  std::vector<Block> blocks_;

  int blockWidth(int column) const;
  int blockHeight(int row) const;
  void drawDoubled(SDL_Surface* target, int fromX, int fromY, int w, int h, int toX, int toY, Modulation mod) const;
};

}  // namespace astro::detail
