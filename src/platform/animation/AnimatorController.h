// An animation state machine as content describes it: parameters, states with clips and state
// behaviours, transitions with conditions and exit times, and a default state. Read from JSON
// under assets/animations/ and shared by every Animator that uses it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace astro {

namespace detail {
class ControllerReader;
}

enum class ParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultValue = 0.0f;  ///< bool and trigger: 0 or 1; int: a whole number
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< a state, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  /// Normalised time of the source state (1 is the end of its clip) from which it may fire.
  float exitTime = 1.0f;
  /// Normalised time the destination starts at.
  float offset = 0.0f;
  /// Any-state transitions only: may fire while already in the destination.
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  int clip = -1;  ///< none: the state holds for one second and changes nothing
  /// Drawn instead of clip while Animator::reducedFlashes() is on (-1: none): the same length,
  /// loop and events as clip, so the state's timing never depends on the setting.
  int gentleClip = -1;
  float speed = 1.0f;
  std::vector<std::string> behaviours;  ///< state behaviours by registered name
  std::vector<int> transitions;         ///< its own, in the order they are checked
};

class AnimatorController {
 public:
  /// The controller "animations/astronauta" (under assets/, ".json" optional) or at an absolute
  /// path, loaded once and shared while anything holds it. Null after an error line naming the
  /// file and the fault (a failed name is reported once).
  static std::shared_ptr<const AnimatorController> load(std::string_view name);
  /// Reads a controller; throws std::runtime_error naming the place of the fault.
  static std::shared_ptr<AnimatorController> parse(const std::string& json, std::string name);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  /// Any-state transitions, checked before the current state's own.
  const std::vector<int>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }

  int findState(std::string_view stateName) const;
  int findParameter(std::string_view parameterName) const;
  /// The clip length of a state, seconds (1 for a state without a clip or with an empty one).
  float stateLength(int state) const;

 private:
  friend class detail::ControllerReader;
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<int> anyState_;
  int defaultState_ = 0;
};

}  // namespace astro
