// A rectangle of the interface filled with a colour or a picture (a whole image file or a
// region of one), stretched, kept in proportion or nine-sliced, with an optional outline.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

namespace astro {

class Atlas;

class Image : public Graphic {
 public:
  /// The picture, as an asset path ("ui/estrela.png"); empty for a plain colour.
  std::string sprite;
  /// The region of the picture to show; a width of 0 shows the whole picture.
  SDL_Rect region{0, 0, 0, 0};
  /// Keeps the picture's proportions inside the rectangle (centred) instead of stretching it.
  bool preserveAspect = false;
  /// Nine-slicing: the picture's edges this many of its pixels wide never stretch: the corners
  /// keep their shape at any size, the edges stretch along their length, the middle both ways.
  /// 0 stretches the picture whole.
  float sliceBorder = 0.0f;
  /// How wide those edges are drawn, in canvas units (0: sliceBorder).
  float sliceBorderOnScreen = 0.0f;
  /// An outline inside the rectangle's edge, in canvas units; 0 draws none.
  float outlineWidth = 0.0f;
  glm::vec4 outlineColor{1.0f};

  void setSprite(std::string path, SDL_Rect part = {0, 0, 0, 0}) {
    sprite = std::move(path);
    region = part;
  }

  /// Shows one frame of an atlas ("sprites/interface", "ui/botao"). An unknown atlas or frame
  /// writes an error line naming both and leaves the picture as it was (returns false).
  bool setAtlasFrame(std::string_view atlas, std::string_view frame);

  void draw(const UiDrawContext& context) override;

 private:
  void drawSliced(const UiDrawContext& context, const SDL_Rect& src, const SDL_FRect& dst, const glm::vec4& tinta);

  // The atlas the frame came from, held so that the screen's other images find it read already.
  std::shared_ptr<const Atlas> atlas_;
};

}  // namespace astro
