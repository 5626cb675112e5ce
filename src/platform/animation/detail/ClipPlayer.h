// Applies a controller's clips to an object and its children: which object and property each
// track drives, their values from before any animation, and writing values only on change.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace astro::detail {

class ClipPlayer {
 public:
  /// Finds every track's target under root and records its current value as the rest value.
  /// A missing child is reported once.
  void bind(GameObject& root, const AnimatorController& controller);
  bool bound() const { return bound_; }
  void clear();

  /// A state with this clip (-1 for none) begins at this time: what the clip does not animate
  /// goes back to rest, and the clip's values are written at once.
  void enter(const AnimationClip* clip, int clipIndex, float seconds);
  /// The clip at a time in its state; writes only what changed.
  void apply(const AnimationClip& clip, int clipIndex, float seconds);
  /// Everything animated goes back to rest.
  void restoreAll();

 private:
  struct Binding {
    Handle<GameObject> target;
    AnimatedProperty property;
    glm::vec3 rest{0.0f};
    Sprite restSprite;
    glm::vec3 last{0.0f};
    int lastFrame = -2;
  };
  void write(const AnimationClip& clip, int clipIndex, float seconds, bool force);
  void writeTrack(Binding& b, const AnimationTrack& track, float clipTime, bool force);
  void writeRest(Binding& b);

  bool bound_ = false;
  std::vector<Binding> bindings_;
  std::vector<std::vector<int>> clipBindings_;  // per clip, per track: binding index or -1
};

}  // namespace astro::detail
