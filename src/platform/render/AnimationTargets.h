// What an animation clip can drive on a component besides the transform: its picture and its
// opacity. Sprite renderers and tile layers implement these; so can user-interface images.
#pragma once

namespace astro {

struct Sprite;

/// A component that shows one sprite (a clip's frames set it).
class SpriteTarget {
 public:
  virtual ~SpriteTarget() = default;
  virtual const Sprite& sprite() const = 0;
  virtual void setSprite(const Sprite& sprite) = 0;
};

/// A component with an opacity from 0 to 1 (a clip's "alpha" track sets it).
class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float alpha() const = 0;
  virtual void setAlpha(float alpha) = 0;
};

}  // namespace astro
