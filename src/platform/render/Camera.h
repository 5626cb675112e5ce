// The view of the world: an orthographic camera whose size is half the visible height in world
// units, with conversions between world, screen pixels and the 0-1 viewport.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"

namespace astro {

class Scene;

/// Looks along +z at the plane of play, centred on its object's x and y. The visible height is
/// 2 x orthographicSize world units times the shape factor; the visible width follows the render
/// target's shape, so a wider window shows more of the level and nothing is stretched.
class Camera : public Component {
 public:
  /// Half the visible height, world units, for a window at least minAspect wide.
  float orthographicSize = 5.0f;
  /// The narrowest shape (width over height) the view keeps: a window taller than that shows
  /// more height instead of less width, as if its orthographic size were multiplied by
  /// shapeFactor(). 0 keeps no shape (the height is always 2 x orthographicSize).
  float minAspect = 0.0f;
  /// Fills the view before the world is drawn; without one the engine's clear colour shows.
  std::optional<Color> background;
  /// With several cameras on, the lowest depth is the main one.
  int depth = 0;

  /// The render target's size in pixels.
  glm::vec2 viewSize() const;
  float aspect() const;
  /// minAspect over the window's shape, at least 1: how much taller than 2 x orthographicSize
  /// the visible area is.
  float shapeFactor() const;
  /// Half the visible height, world units: orthographicSize x shapeFactor().
  float visibleHalfHeight() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;
  /// The world rectangle in view.
  Bounds visibleArea() const;
  glm::vec2 center() const;

  /// Screen pixels from the top-left corner, y down (as SDL and pointer events count them).
  glm::vec2 worldToScreen(const glm::vec3& world) const;
  glm::vec3 screenToWorld(glm::vec2 pixels, float z = 0.0f) const;
  /// 0 to 1 across the view from its bottom-left corner.
  glm::vec2 worldToViewport(const glm::vec3& world) const;
  glm::vec3 viewportToWorld(glm::vec2 viewport, float z = 0.0f) const;

  /// The scene's main camera: the one switched on with the lowest depth; null when none.
  static Camera* main(Scene& scene);

  void onEnable() override;
  void onDisable() override;
  void onKeptAcrossLoad() override { onEnable(); }
};

}  // namespace astro
