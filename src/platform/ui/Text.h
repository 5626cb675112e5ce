// A text label: UTF-8 text drawn with SDL_ttf in one of the game's faces, with a size, a colour,
// an alignment inside its rectangle, wrapping and an optional shrink-to-fit.
#pragma once

#include <string>

#include "platform/ui/Alignment.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/detail/OwnedTexture.h"

namespace astro {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  FontFace font = FontFace::Sans;
  /// In canvas units (pixels at the reference resolution).
  int fontSize = 28;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  /// Breaks lines at the rectangle's width (and always at "\n").
  bool wrap = true;
  /// Shrinks the text down to minFontSize until it fits the rectangle.
  bool bestFit = false;
  int minFontSize = 10;

  /// Every label is drawn up to this many times its size (1 by default, for larger interface
  /// text), as far as its rectangle has room: it never shrinks below its own size for it, and a
  /// label that fitted at its own size still fits.
  static void setSizeScale(float scale);
  static float sizeScale();

  /// The pixel size the label is drawn at in a box of this many pixels (its lossy scale applied):
  /// what draw() picks, measured without a renderer.
  int drawnPixelSize(glm::vec2 box) const;
  /// The size in pixels of the text drawn in a box of this many pixels: where it is drawn is that
  /// box placed by the alignment inside the label's rectangle (0 x 0 for no text).
  glm::ivec2 drawnSize(glm::vec2 box) const;

  void draw(const UiDrawContext& context) override;

 private:
  /// Renders at the size the rules pick (the caller frees the surface; null after an error line).
  /// The drawn size in a box, and the pixel size picked.
  glm::ivec2 measure(glm::vec2 box, int& size) const;
  SDL_Surface* fit(int pixelSize, int wrapWidth, int fitWidth, int fitHeight, int& size) const;
  struct Rendered {
    std::string text;
    FontFace font = FontFace::Sans;
    int pixelSize = 0;
    int wrapWidth = 0;
    int fitWidth = 0;
    int fitHeight = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    int width = 0, height = 0;
    float sizeScale = 1.0f;
  };
  bool render(SDL_Renderer* renderer, int pixelSize, int wrapWidth, int fitWidth, int fitHeight);

  std::string text_;
  Rendered rendered_;
  OwnedTexture texture_;
};

}  // namespace astro
