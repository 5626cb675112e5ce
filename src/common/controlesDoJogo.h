// The game's controls, in one table handed to the engine's input (Input::setControls): the axes
// "Horizontal" and "Vertical" and the buttons "Jump" and "Fire1" that the astronaut, the menus,
// input timelines and routes read; the actions a player remaps (left, right, jump, fire, pause)
// with their default keys and pad buttons; the fixed keys of "Vertical"; the pad's stick; the
// on-screen buttons.
#pragma once

#include "platform/input/ControlsTable.h"

namespace controles {

/// The controls' names, as the code reads them.
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kPulo = "Jump";
inline constexpr const char* kTiro = "Fire1";

/// The remappable actions, in the table's order (their indices in astro::KeyBindings).
enum Acao : astro::Action { Esquerda, Direita, Pulo, Tiro, Pausa };
inline constexpr int kAcoes = 5;

/// Keyboard: arrows or A/D move, Space, W or Up jump, X, J, K or Ctrl fire, Escape pauses.
/// Gamepad: the d-pad moves (the left stick always does too), A or Y jump, X, B or the right
/// trigger fire, Back pauses.
const astro::ControlsTable& tabela();

}  // namespace controles
