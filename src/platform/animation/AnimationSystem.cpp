// The animation phase of the frame.
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace astro {

void AnimationSystem::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::remove(Animator& animator) {
  animators_.erase(std::remove(animators_.begin(), animators_.end(), &animator), animators_.end());
}

void AnimationSystem::animate(float dt) {
  const float unscaled = scene_.engine().time().unscaledDeltaTime;
  // A copy: hooks may switch animators on or off, or make new ones.
  stepping_.assign(animators_.begin(), animators_.end());
  for (Animator* a : stepping_) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) continue;
    if (!a->isActiveAndEnabled()) continue;
    a->step(a->updateMode == Animator::UpdateMode::Unscaled ? unscaled : dt);
  }
}

}  // namespace astro
