// The keyboard keys and the gamepad buttons of each action the player can remap: left, right,
// jump, fire and pause. Each device's list is stored as a JSON object of names, the keys in SDL's
// key names ({"left": ["Left", "A"], "jump": ["Space"], ...}), the buttons in SDL's gamepad names
// ({"left": ["dpleft"], "jump": ["a", "y"], "fire": ["x", "b", "righttrigger"], ...}). Escape and
// the pad's Back always go back and pause, so they are never another action's.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace astro {

enum class Action { Left, Right, Jump, Fire, Pause };

class KeyBindings {
 public:
  static constexpr int kActions = 5;
  static constexpr size_t kMaxKeysPerAction = 8;
  /// The pad's triggers, as buttons of their own after SDL's gamepad buttons.
  static constexpr int kLeftTrigger = 64;
  static constexpr int kRightTrigger = 65;

  /// Keyboard: arrows or A/D move, Space, W or Up jump, X, J, K or Ctrl fire, Escape pauses.
  /// Gamepad: the d-pad moves (the left stick always does too), A or Y jump, X, B or the right
  /// trigger fire, Back pauses.
  static KeyBindings defaults();
  /// "left", "right", "jump", "fire", "pause": the action's name in the stored object.
  static const char* actionName(Action action);

  /// The keys of an action, as SDL scancodes.
  const std::vector<int>& keys(Action action) const { return keys_[static_cast<int>(action)]; }
  /// Whether this scancode does the action.
  bool does(Action action, int scancode) const;
  /// The action this scancode does, if any.
  std::optional<Action> actionOf(int scancode) const;
  /// Gives the action this one key instead of its keys. Refused (false, with the reason) for a
  /// key another action uses, Escape for any action but pause, and a key SDL has no name for.
  bool bind(Action action, int scancode, std::string& problem);

  /// The stored form of the keys, and back. A stored form that is not an object of the five
  /// actions, each with one to eight known key names, a key used twice or Escape outside pause is
  /// refused, with problem saying what was wrong. The buttons stay the defaults.
  nlohmann::json toJson() const;
  static std::optional<KeyBindings> fromJson(const nlohmann::json& stored, std::string& problem);

  /// The action's keys for a label: "Space / W / Up".
  std::string describe(Action action) const;

  /// The same for the gamepad's buttons: SDL's button numbers and the two triggers.
  const std::vector<int>& buttons(Action action) const { return buttons_[static_cast<int>(action)]; }
  bool doesButton(Action action, int button) const;
  std::optional<Action> actionOfButton(int button) const;
  /// Refused for a button another action uses, Back for any action but pause, Guide (the
  /// system's) and a button without a name.
  bool bindButton(Action action, int button, std::string& problem);
  /// The stored form of the buttons, and back into these bindings (unchanged when refused).
  nlohmann::json buttonsToJson() const;
  bool buttonsFromJson(const nlohmann::json& stored, std::string& problem);
  /// "A / Y", in the names printed on the pads.
  std::string describeButtons(Action action) const;
  /// A button's name on the pad ("A", "LB", "RT", "D-pad left"), "" for none.
  static std::string buttonLabel(int button);

  bool operator==(const KeyBindings& other) const { return keys_ == other.keys_ && buttons_ == other.buttons_; }

  using Lists = std::array<std::vector<int>, kActions>;

 private:
  Lists keys_;
  Lists buttons_;
};

}  // namespace astro
