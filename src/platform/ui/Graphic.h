// The base of everything the interface draws (panels, images, labels): a colour, whether
// pointers hit it, and the tint its button or toggle gives it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/AnimationTargets.h"
#include "platform/ui/RectTransform.h"

namespace astro {

class UiSystem;

/// A colour from 0xRRGGBBAA.
constexpr glm::vec4 rgba(std::uint32_t hex) {
  return {static_cast<float>((hex >> 24) & 0xFF) / 255.0f, static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
          static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f};
}

/// What a graphic needs to draw itself in the render phase.
struct UiDrawContext {
  SDL_Renderer* renderer = nullptr;
  UiSystem* system = nullptr;
  float viewHeight = 0;
  /// A world rectangle (y up) as a rectangle of pixels (y down).
  SDL_FRect toPixels(const Rect& world) const {
    return {world.x, viewHeight - world.y - world.height, world.width, world.height};
  }
};

class Graphic : public Component, public AlphaTarget {
 public:
  /// Animation clips fade it through its colour's alpha.
  float alpha() const override { return color.w; }
  void setAlpha(float a) override { color.w = a; }

  /// Red, green, blue and alpha from 0 to 1.
  glm::vec4 color{1.0f};
  /// Whether a pointer over it stops there (and reaches the nearest handler in its parents).
  bool raycastTarget = true;

  /// The colour it is drawn with: its colour times its button's tint.
  glm::vec4 drawColor() const { return color * tint_; }
  void setTint(glm::vec4 tint) { tint_ = tint; }

  /// The object's RectTransform (every graphic needs one).
  RectTransform* rectTransform() const;

  /// Draws it; called only in frames that are drawn, with a renderer.
  virtual void draw(const UiDrawContext&) {}

 private:
  glm::vec4 tint_{1.0f};
};

/// 0-255 channels of a 0-1 colour.
SDL_Color toSdlColor(glm::vec4 color);

}  // namespace astro
