// Game code attached to a state of an animation state machine: called when the state is
// entered, on every step it stays in, and when it is left. Registered by name from game code;
// a controller names the behaviours of each state.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace astro {

class Animator;

/// What a hook is told about its state.
struct AnimatorStateInfo {
  std::string_view name;
  int index = -1;
  /// Time in the state over its clip's length: 1 is the end of the first run of the clip.
  float normalizedTime = 0.0f;
  float length = 1.0f;  ///< seconds
  bool loop = true;
  bool isName(std::string_view n) const { return name == n; }
};

/// One instance per state per Animator, made when the animator first steps. The hooks may set
/// parameters, rebind the animator (that takes effect once the hook returns) and reach the
/// scene through animator.gameObject().
class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  /// The state began: at the animator's start, by a transition, by rebind or by play.
  virtual void onStateEnter(Animator&, const AnimatorStateInfo&) {}
  /// Each animator step in which the state stays current.
  virtual void onStateUpdate(Animator&, const AnimatorStateInfo&) {}
  /// The state ended: by a transition (to itself too), by rebind or by play. Once per entry.
  /// Switching the animator off or removing its object does not end the state.
  virtual void onStateExit(Animator&, const AnimatorStateInfo&) {}
};

namespace stateBehaviours {
using Factory = std::function<std::unique_ptr<StateBehaviour>()>;
/// Makes a behaviour known by the name controllers use for it (replacing an earlier one).
void add(std::string name, Factory make);
template <class T>
void add(std::string name) {
  add(std::move(name), [] { return std::make_unique<T>(); });
}
/// A new behaviour of this name, or null when none is registered.
std::unique_ptr<StateBehaviour> make(std::string_view name);
}  // namespace stateBehaviours

}  // namespace astro
