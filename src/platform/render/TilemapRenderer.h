// Draws the tile layer on its object; switching it off hides the whole layer.
#pragma once

#include "platform/render/Renderer.h"

namespace astro {

class Tilemap;

/// Draws the Tilemap on the same object, only the cells in view, in its colour.
class TilemapRenderer : public Renderer {
 public:
  Tilemap* tilemap() const;
  Bounds bounds() const override;
  void draw(detail::Painter& painter) override;

 private:
  bool reportedMissing_ = false;
};

}  // namespace astro
