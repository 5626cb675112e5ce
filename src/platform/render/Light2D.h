// 2D lights: one global light that darkens or brightens the whole world, and point lights with
// a colour, a radius and an intensity. The render system applies them in a light pass after the
// world is drawn (the user interface, drawn later, is not lit).
#pragma once

#include "platform/engine/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"

namespace astro {

/// A world pixel ends as its colour x (global light + the sum of the point lights on it), each
/// channel capped at 2. Without a global light switched on, the global term is white at 1, so a
/// scene without lights looks as drawn. Only the first global light switched on counts.
class Light2D : public Component {
 public:
  enum class Type { Global, Point };

  Type type = Type::Point;
  Color color = Color::white();
  /// 1 leaves colours as drawn; below 1 darkens, above 1 brightens.
  float intensity = 1.0f;
  /// Point lights: the light reaches this far (world units) ...
  float radius = 3.0f;
  /// ... at full strength up to innerRadius, fading smoothly to nothing at radius.
  float innerRadius = 0.0f;

  /// A point light's strength from 0 to 1 at this world point (colour and intensity aside).
  float falloffAt(glm::vec2 worldPoint) const;
  /// The world area a point light reaches.
  Bounds bounds() const;

  void onEnable() override;
  void onDisable() override;
  void onKeptAcrossLoad() override { onEnable(); }
};

}  // namespace astro
