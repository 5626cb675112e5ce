// Steps every animator of the scene once per frame, after sequences and timers.
#pragma once

#include <vector>

#include "platform/engine/SceneSystem.h"

namespace astro {

class Animator;
class Scene;

class AnimationSystem : public SceneSystem {
 public:
  explicit AnimationSystem(Scene& scene) : scene_(scene) {}
  /// Animators switched on and shown, in the order they were switched on.
  void animate(float dt) override;

  void add(Animator& animator);
  void remove(Animator& animator);
  int count() const { return static_cast<int>(animators_.size()); }

 private:
  Scene& scene_;
  std::vector<Animator*> animators_;
  std::vector<Animator*> stepping_;
};

}  // namespace astro
