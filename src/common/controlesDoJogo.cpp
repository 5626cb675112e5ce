// The game's controls table.
#include "common/controlesDoJogo.h"

namespace controles {

// Builds the table once, in the lambda that initializes a function-local static on the first call;
// later calls return a reference to that same object.
const astro::ControlsTable& tabela() {
  static const astro::ControlsTable t = [] {
    astro::ControlsTable c;
    c.axes = {kHorizontal, kVertical};
    c.buttons = {kPulo, kTiro};
    // Keep this order equal to enum Acao, whose values index the rows: Esquerda is 0, Pausa is 4.
    c.actions = {
        {"left", kHorizontal, -1.0f, {"Left", "A"}, {"dpleft"}},
        {"right", kHorizontal, 1.0f, {"Right", "D"}, {"dpright"}},
        {"jump", kPulo, 1.0f, {"Space", "W", "Up"}, {"a", "y"}},
        {"fire", kTiro, 1.0f, {"X", "J", "K", "Left Ctrl", "Right Ctrl"}, {"x", "b", "righttrigger"}},
        {"pause", "", 1.0f, {"Escape"}, {"back"}, true},
    };
    // Up and W are also default jump keys, so one press feeds both controls.
    c.fixed = {{kVertical, 1.0f, {"Up", "W"}, {"dpup"}}, {kVertical, -1.0f, {"Down", "S"}, {"dpdown"}}};
    c.stickX = kHorizontal;
    c.stickY = kVertical;
    c.onScreen = {{"virtualLeft", kHorizontal, -1.0f},
                  {"virtualRight", kHorizontal, 1.0f},
                  {"virtualFire", kTiro, 1.0f},
                  {"virtualJump", kPulo, 1.0f}};
    return c;
  }();
  return t;
}

}  // namespace controles
