// The controls a game declares and hands to Input (Input::setControls): its named axes and
// buttons, the actions a player can give keys and pad buttons to (with their stored names and
// defaults), the fixed keys of the rest, the pad's stick, and its on-screen buttons. The engine
// knows a game's controls only through this table: a name it does not declare is a fault.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace astro {

/// One action of the remappable list, by its index in ControlsTable::actions.
using Action = int;

struct ControlsTable {
  /// An action the player can give keys and pad buttons to.
  struct Remappable {
    std::string name;                  ///< its name in the stored settings ("left", "jump")
    std::string control;               ///< the axis or button it drives; empty for goesBack
    float value = 1.0f;                ///< on an axis, -1 or 1
    std::vector<std::string> keys;     ///< default keys, SDL's key names ("Space", "Left")
    std::vector<std::string> buttons;  ///< default pad buttons, SDL's names ("a", "dpleft", "righttrigger")
    bool goesBack = false;             ///< goes back and pauses, as Escape and the pad's Back do
  };
  /// Keys and pad buttons that drive an axis or button and are not remapped.
  struct Fixed {
    std::string control;
    float value = 1.0f;
    std::vector<std::string> keys;
    std::vector<std::string> buttons;
  };
  /// A button of the on-screen controls, held by touch or the mouse.
  struct OnScreen {
    std::string object;   ///< the button's object name
    std::string control;  ///< the axis or button it drives
    float value = 1.0f;
  };

  std::vector<std::string> axes;
  std::vector<std::string> buttons;
  std::vector<Remappable> actions;
  std::vector<Fixed> fixed;
  std::string stickX, stickY;  ///< the axes the pads' left stick drives (up is positive)
  std::vector<OnScreen> onScreen;

  bool isAxis(std::string_view name) const;
  bool isButton(std::string_view name) const;
  bool declares(std::string_view name) const { return isAxis(name) || isButton(name); }
  /// "Horizontal, Vertical, Jump, Fire1": the declared names, for a fault's text.
  std::string names() const;
};

}  // namespace astro
