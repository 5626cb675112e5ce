// The root of a user interface drawn over the world: it scales its children from a reference
// resolution to the drawable area and places them so that world positions are screen pixels.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace astro {

/// Put a Canvas and a RectTransform on a root object (ui::createCanvas does both); interface
/// objects are its children. Canvases draw after the world, lower sortOrder first.
class Canvas : public Component {
 public:
  enum class ScaleMode {
    ConstantPixelSize,    ///< one canvas unit is `constantScale` pixels
    ScaleWithScreenSize,  ///< the reference resolution is stretched to the drawable area
    /// The reference resolution scaled by the window's smaller side against it, so that the whole
    /// reference rectangle fits in the window at any shape and the canvas grows along the other
    /// side: nothing laid out inside the reference is cut off, nothing is stretched.
    Expand,
    /// The window's shorter side against the reference's shorter side, whatever the window's
    /// shape: things keep one size on a landscape and a portrait screen of the same short side.
    ShortSide
  };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  /// 0 follows the width, 1 the height, values between blend them (logarithmically).
  float matchWidthOrHeight = 0.5f;
  float constantScale = 1.0f;
  /// Expand: a window taller than wide takes the reference turned (its width and height
  /// swapped), so a portrait screen lays out a portrait reference at the same scale.
  bool turnReference = false;
  int sortOrder = 0;
  /// Whether pointers hit this canvas's graphics at all.
  bool blocksRaycasts = true;
  /// Whether an arrow key or the d-pad, with nothing selected, selects this canvas's first
  /// button. Off for canvases over play (the arrows steer the astronaut there); Tab and the
  /// gamepad's shoulder buttons still start the selection.
  bool arrowsStartSelection = true;

  /// Pixels per canvas unit for the present drawable area.
  float scaleFactor() const;
  /// The canvas's size in canvas units.
  glm::vec2 size() const;
  /// The drawable area's size in pixels.
  glm::vec2 viewSize() const;
  /// Brings the root object's transform and rectangle in line with the drawable area.
  void refresh();
  /// Makes sure the scene has its user-interface system.
  void awake() override;

  /// A pixel of the drawable area (y down) as a world point (y up), and back.
  glm::vec2 pixelToWorld(glm::vec2 pixel) const { return {pixel.x, viewSize().y - pixel.y}; }
  glm::vec2 worldToPixel(glm::vec2 world) const { return {world.x, viewSize().y - world.y}; }
};

}  // namespace astro
