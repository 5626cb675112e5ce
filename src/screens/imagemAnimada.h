// Lets an animation clip's sprite frames play on an interface image (the dancing astronaut of
// the thanks screen): each frame the clip shows becomes the image's picture.
#pragma once

#include "platform/engine/Component.h"
#include "platform/render/AnimationTargets.h"
#include "platform/render/Atlas.h"

class imagemAnimada : public astro::Component, public astro::SpriteTarget {
 public:
  const astro::Sprite& sprite() const override { return atual; }
  /// Shows the frame on the object's image (nothing for an empty or missing frame).
  void setSprite(const astro::Sprite& sprite) override;

 private:
  astro::Sprite atual;
};
