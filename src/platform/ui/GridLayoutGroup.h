// A grid layout: places the shown children of its object in cells of one size, row by row from
// the top and left to right, with spacing between cells and the block of cells aligned inside
// the rectangle minus its padding.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/Alignment.h"

namespace astro {

class GridLayoutGroup : public Component {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Padding padding;

  /// Columns and rows that fit (at least one of each).
  glm::ivec2 fittingCells() const;
  /// Places the children now; the interface also does it in every layout pass.
  void apply();
};

}  // namespace astro
