// The keyboard keys and the gamepad buttons of each action the player can remap, as the game's
// controls table lists them (left, right, jump, fire and pause in this game). Each device's list
// is stored as a JSON object of the actions' names, the keys in SDL's key names ({"left":
// ["Left", "A"], "jump": ["Space"], ...}), the buttons in SDL's gamepad names ({"left":
// ["dpleft"], "jump": ["a", "y"], "fire": ["x", "b", "righttrigger"], ...}). Escape and the pad's
// Back always go back and pause, so they are never another action's.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ControlsTable.h"

namespace astro {

class KeyBindings {
 public:
  static constexpr size_t kMaxKeysPerAction = 8;
  /// The pad's triggers, as buttons of their own after SDL's gamepad buttons.
  static constexpr int kLeftTrigger = 64;
  static constexpr int kRightTrigger = 65;

  /// The table's actions with their default keys and buttons (SDL names it does not know are
  /// left out). An empty table has no actions.
  explicit KeyBindings(const ControlsTable& table = {});
  static KeyBindings defaults(const ControlsTable& table) { return KeyBindings(table); }
  /// The number of actions.
  int size() const { return static_cast<int>(names_.size()); }
  /// The action's name in the stored object ("left", "jump").
  const std::string& actionName(Action action) const { return names_[static_cast<size_t>(action)]; }
  /// Whether the action goes back and pauses.
  bool goesBack(Action action) const { return action == back_; }

  /// Whether this key or pad button is one of the going-back action's.
  bool backKey(int scancode) const { return back_ >= 0 && does(back_, scancode); }
  bool backButton(int button) const { return back_ >= 0 && doesButton(back_, button); }

  /// The keys of an action, as SDL scancodes.
  const std::vector<int>& keys(Action action) const { return keys_[static_cast<int>(action)]; }
  /// Whether this scancode does the action.
  bool does(Action action, int scancode) const;
  /// The action this scancode does, if any.
  std::optional<Action> actionOf(int scancode) const;
  /// Gives the action this one key instead of its keys. Refused (false, with the reason) for a
  /// key another action uses, Escape for any action but pause, and a key SDL has no name for.
  bool bind(Action action, int scancode, std::string& problem);

  /// The stored form of the keys, and back. A stored form that is not an object of the table's
  /// actions, each with one to eight known key names, a key used twice or Escape outside pause is
  /// refused, with problem saying what was wrong. The buttons stay the defaults.
  nlohmann::json toJson() const;
  static std::optional<KeyBindings> fromJson(const ControlsTable& table, const nlohmann::json& stored,
                                             std::string& problem);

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

  bool operator==(const KeyBindings& other) const {
    return names_ == other.names_ && keys_ == other.keys_ && buttons_ == other.buttons_;
  }

  using Lists = std::vector<std::vector<int>>;

 private:
  std::vector<std::string> names_;
  Action back_ = -1;
  Lists keys_;
  Lists buttons_;
};

}  // namespace astro
