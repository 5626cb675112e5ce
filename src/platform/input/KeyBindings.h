// The keyboard keys of each action the player can remap: left, right, jump, fire and pause.
// Stored as a JSON object of key names, {"left": ["Left", "A"], "jump": ["Space"], ...}, in
// SDL's names for the keys. Escape always goes back and pauses, so it is never another action's.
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

  /// Arrows or A/D move, Space, W or Up jump, X, J, K or Ctrl fire, Escape pauses.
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

  /// The stored form, and back. A stored form that is not an object of the five actions, each
  /// with one to eight known key names, a key used twice or Escape outside pause is refused,
  /// with problem saying what was wrong.
  nlohmann::json toJson() const;
  static std::optional<KeyBindings> fromJson(const nlohmann::json& stored, std::string& problem);

  /// The action's keys for a label: "Space / W / Up".
  std::string describe(Action action) const;

  bool operator==(const KeyBindings& other) const { return keys_ == other.keys_; }

 private:
  std::array<std::vector<int>, kActions> keys_;
};

}  // namespace astro
