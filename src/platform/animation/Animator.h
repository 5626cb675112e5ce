// The animation state machine of one object: parameters set by game code, the current state and
// its clip applied to the object and its children, transitions, state behaviours and events.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/StateBehaviour.h"
#include "platform/animation/detail/ClipPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace astro {

/// A component that hears the events of its object's animation clips by name.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void onAnimationEvent(std::string_view name) = 0;
};

/// Steps once per frame after sequences and timers, while it is on and its object shown;
/// switching it off (or hiding the object) freezes it where it is, state and time included.
///
/// A step: the state's time moves on by dt x speed x the state's speed; the clip's events
/// passed on the way fire; then the any-state transitions, and after them the state's own, are
/// checked in order, and the first whose conditions all hold (and whose exit time has come)
/// fires: the state's leave hooks run, the triggers of its conditions are cleared, and the new
/// state is entered (enter hooks). Otherwise the clip is applied and the update hooks run.
/// At most one transition fires per step.
///
/// Entering a state writes its clip's values at once, and puts back the values from before any
/// animation (captured at the first step) on whatever else the controller animates. Within a
/// state a track writes only when its value changes, so game code may move the same things.
class Animator : public Component {
 public:
  enum class UpdateMode { Scaled, Unscaled };

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  /// For players sensitive to flashing: every animator draws a state's gentle clip, where the
  /// state has one, instead of its clip (from the next state entered). Timing and events stay
  /// those of the state's own clip.
  static void setReducedFlashes(bool on);
  static bool reducedFlashes();

  /// A new controller: parameters back to their defaults; the next step starts in its default
  /// state.
  void setController(std::shared_ptr<const AnimatorController> controller);
  /// Loads the controller by name (see AnimatorController::load); false when it cannot.
  bool setController(std::string_view name);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  /// Scaled time freezes with the game's pause; unscaled keeps playing (menus over a pause).
  UpdateMode updateMode = UpdateMode::Scaled;
  float speed = 1.0f;

  // Parameters. An unknown name, or one of another type, is logged once and changes nothing.
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  /// Sets a trigger: it stays set until a transition that tests it fires, or resetTrigger.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const;

  /// Back to the default state: the current state's leave hooks run, every trigger is cleared,
  /// the values from before any animation are put back and the default state is entered.
  /// Other parameters keep their values. Asked for inside a hook, it happens once the hook ends.
  void rebind();
  /// Goes to a state at once (leave and enter hooks run, no conditions asked).
  void play(std::string_view state, float normalizedTime = 0.0f);

  AnimatorStateInfo currentState() const;
  bool isInState(std::string_view name) const;
  /// The state's name; empty before the first step.
  std::string_view currentStateName() const;

  /// Moves the state machine on by dt seconds. The animation system calls this every frame.
  void step(float dt);

  /// Called when a clip event with this name passes (as well as any AnimationEventReceiver
  /// component on the object).
  void addEventHandler(std::string name, std::function<void()> handler);
  /// The first state behaviour of type T on any state, for game code and tests to reach.
  template <class T>
  T* stateBehaviour() const {
    for (const auto& list : behaviours_) {
      for (const auto& b : list) {
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
      }
    }
    return nullptr;
  }

  void onEnable() override;
  void onDisable() override;
  void onKeptAcrossLoad() override { onEnable(); }

 private:
  int parameter(std::string_view name, ParameterType wanted) const;
  void start(int state, float normalizedTime);
  void bind();
  void enter(int state, float normalizedTime);
  void leave();
  /// The state's clip; drawn: the one drawn (its gentle clip while flashes are reduced).
  const AnimationClip* clipOf(int state, int* index = nullptr, bool drawn = false) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  bool exitReached(const AnimatorTransition& t, float before, float now) const;
  void fireEvents(float before, float now);
  void dispatch(const std::string& event);
  AnimatorStateInfo infoOf(int state) const;
  void callHooks(int kind);
  void settle();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;
  int state_ = -1;
  float time_ = 0.0f;  // seconds in the current state
  bool justEntered_ = false;
  detail::ClipPlayer clips_;
  std::vector<std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
  std::vector<std::pair<std::string, std::function<void()>>> handlers_;
  int hookDepth_ = 0;
  bool pendingRebind_ = false;
  int pendingPlay_ = -1;
  float pendingPlayTime_ = 0.0f;
};

}  // namespace astro
