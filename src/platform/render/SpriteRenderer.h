// Draws one sprite on its object through the object's whole transform: moved, scaled, turned
// about z, and mirrored by a negative scale or a half turn about the vertical axis.
#pragma once

#include "platform/render/AnimationTargets.h"
#include "platform/render/Atlas.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace astro {

/// The sprite's pivot sits on the object's position; its size in world units is the frame's
/// size in pixels over the atlas's pixels per unit, times the object's scale.
class SpriteRenderer : public Renderer, public SpriteTarget, public AlphaTarget {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}

  const Sprite& sprite() const override { return sprite_; }
  void setSprite(const Sprite& sprite) override { sprite_ = sprite; }
  bool coversView(detail::Painter& painter) const override;
  /// Shorthand for setSprite(Sprite::find(atlas, frame)).
  void setSprite(std::string_view atlas, std::string_view frame) { sprite_ = Sprite::find(atlas, frame); }

  /// Multiplies the picture; its alpha fades it.
  Color color = Color::white();
  /// Mirror the picture about the pivot, on top of whatever the transform does.
  bool flipX = false;
  bool flipY = false;

  Material& material() { return material_; }
  const Material& material() const { return material_; }

  float alpha() const override { return color.a; }
  void setAlpha(float a) override { color.a = a; }

  /// The world rectangle the transformed sprite covers (empty at the position when no sprite).
  Bounds bounds() const override;
  void draw(detail::Painter& painter) override;

 private:
  Bounds localRect() const;
  Sprite sprite_;
  Material material_;
};

}  // namespace astro
