// Maps SDL's keyboard, gamepad, mouse and touch events onto the named input: held keys, the
// connected gamepads (opened and closed as they are plugged in and out) and the pointers.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/ControlsTable.h"

namespace astro {

class Input;

class DeviceInput {
 public:
  explicit DeviceInput(Input& input) : input_(input) {}
  ~DeviceInput();
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  void handle(const SDL_Event& event);
  /// Presses and lets go the key of this SDL name, as the keyboard would; false for no such key.
  bool tapKey(const std::string& name);
  std::vector<std::string> gamepadNames() const;
  bool rumble(float strength, int milliseconds);
  /// Lets go every key held (the keys of the actions changed).
  void keyboardReleased();
  /// The pads' actions read again from what they hold (their buttons changed).
  void padsRebound() { publish(); }
  /// What drives each of the game's controls, from its table.
  void setControls(const ControlsTable& table);
  /// Releases every key, pad button and pointer held (the window lost the focus).
  void focusLost();

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;  // null for a pad only seen through its events
    std::string name;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  };
  void key(const SDL_KeyboardEvent& e);
  void padAdded(int deviceIndex);
  void padRemoved(SDL_JoystickID id);
  void padButton(const SDL_ControllerButtonEvent& e);
  void padAxis(const SDL_ControllerAxisEvent& e);
  /// Sets the device source's named controls from the keyboard and every pad.
  void publish();
  /// Escape's own key, the phone's back key or a key of the pause action is held.
  bool escapeHeld() const;
  int fingerPointer(SDL_FingerID finger, bool allocate);
  glm::vec2 windowPixel(Uint32 windowId, float x, float y, bool normalised) const;

  /// Keys and pad buttons that drive a control and are not remapped.
  struct Fixed {
    float value;
    std::vector<int> keys;
    std::vector<int> buttons;
  };
  /// One control of the table and what drives it.
  struct Drive {
    std::string control;
    bool axis;
    std::vector<std::pair<Action, float>> actions;  // remappable, with their values
    std::vector<Fixed> fixed;
  };

  Input& input_;
  std::vector<Drive> drives_;
  std::string stickX_, stickY_;
  std::array<bool, SDL_NUM_SCANCODES> held_{};
  std::map<SDL_JoystickID, Pad> pads_;
  std::map<SDL_FingerID, int> fingers_;
  std::map<int, glm::vec2> downPointers_;  // pointers held now, with their last position
};

}  // namespace astro
