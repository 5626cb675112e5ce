// Keyboard, gamepad and pointer mapping. Keyboard: the input's key bindings (by default arrows or
// A/D move, Space, W or Up jump, X, J, K or Ctrl fire, Escape pauses); a key of the pause action
// also reads as Escape, and Escape itself always does. Gamepad: the input's button bindings (by
// default the d-pad moves, A or Y jump, X, B or the right trigger fire, Back pauses) and the left
// stick, which always moves; a button of the pause action reads as Escape, and Back always does.
// In menus, whatever the bindings, A and Start submit and the d-pad, stick and shoulders navigate.
#include "platform/input/detail/DeviceInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/input/Input.h"

namespace astro {

namespace {
constexpr float kStickDeadZone = 0.25f;   // of full deflection; smaller counts as centred
constexpr float kStickNavigation = 0.5f;  // deflection at which the stick navigates menus
constexpr float kTriggerPressed = 0.5f;

float axisValue(Sint16 raw) {
  // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
  return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

float deadZoned(float v) {
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  float sign = v < 0 ? -1.0f : 1.0f;
  // What lies beyond the dead zone is stretched back over the full range, so output starts from 0
  // at the edge instead of jumping to 0.25: 0.25 gives 0, 0.625 gives 0.5 and 1 gives 1.
  return sign * (std::fabs(v) - kStickDeadZone) / (1.0f - kStickDeadZone);
}

// The larger magnitude wins, so a centred stick does not cancel a held key.
float strongest(float a, float b) {
  return std::fabs(b) > std::fabs(a) ? b : a;
}
}  // namespace

DeviceInput::~DeviceInput() {
  for (auto& [id, pad] : pads_) {
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  }
}

void DeviceInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(event.key);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      padAdded(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButton(event.cbutton);
      break;
    case SDL_CONTROLLERAXISMOTION:
      padAxis(event.caxis);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can also report a touch as mouse events; those are skipped here, or one finger would
      // act both as pointer 0 and as its own pointer. The finger cases skip the reverse, touches
      // made from the mouse.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      glm::vec2 p = windowPixel(event.button.windowID, static_cast<float>(event.button.x),
                                static_cast<float>(event.button.y), false);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        downPointers_[0] = p;
        input_.pointerDown(0, p);
      } else {
        downPointers_.erase(0);
        input_.pointerUp(0, p);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      glm::vec2 p = windowPixel(event.motion.windowID, static_cast<float>(event.motion.x),
                                static_cast<float>(event.motion.y), false);
      // A hovering mouse still moves pointer 0, but its position is recorded only while the button
      // is down, since an entry in downPointers_ means the pointer is held.
      if (downPointers_.count(0)) downPointers_[0] = p;
      input_.pointerMove(0, p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      glm::vec2 p = windowPixel(event.tfinger.windowID, event.tfinger.x, event.tfinger.y, true);
      // Only a finger going down gets a new pointer. Motion or an up from an unknown finger, such
      // as one still on the screen after focusLost() emptied fingers_, yields -1 and is dropped.
      int id = fingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) break;
      if (event.type == SDL_FINGERDOWN) {
        downPointers_[id] = p;
        input_.pointerDown(id, p);
      } else if (event.type == SDL_FINGERMOTION) {
        downPointers_[id] = p;
        input_.pointerMove(id, p);
      } else {
        downPointers_.erase(id);
        fingers_.erase(event.tfinger.fingerId);
        input_.pointerUp(id, p);
      }
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input_.setFocus(false);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input_.setFocus(true);
      break;
    default:
      break;
  }
}

void DeviceInput::key(const SDL_KeyboardEvent& e) {
  const bool down = e.type == SDL_KEYDOWN;
  const SDL_Scancode code = e.keysym.scancode;
  // The code indexes held_ below, so anything outside the array must stop here.
  if (code < 0 || code >= SDL_NUM_SCANCODES) return;
  // Repeats only navigate: they return before held_ and the named keys are touched, so a held key
  // counts as one press.
  if (e.repeat) {
    // A held arrow or Tab keeps moving through a menu at the keyboard's repeat rate.
    bool shift = held_[SDL_SCANCODE_LSHIFT] || held_[SDL_SCANCODE_RSHIFT];
    switch (code) {
      case SDL_SCANCODE_UP:
        input_.pressNavigation(NavCommand::Up);
        break;
      case SDL_SCANCODE_DOWN:
        input_.pressNavigation(NavCommand::Down);
        break;
      case SDL_SCANCODE_LEFT:
        input_.pressNavigation(NavCommand::Left);
        break;
      case SDL_SCANCODE_RIGHT:
        input_.pressNavigation(NavCommand::Right);
        break;
      case SDL_SCANCODE_TAB:
        input_.pressNavigation(shift ? NavCommand::Previous : NavCommand::Next);
        break;
      default:
        break;
    }
    return;
  }
  // This must be set before escapeHeld() and publish(), which both read held_.
  held_[code] = down;
  if (down) input_.noteDeviceKey(code);
  if (code == SDL_SCANCODE_AC_BACK || code == SDL_SCANCODE_ESCAPE || input_.keyBindings().backKey(code)) {
    // Several keys stand for Escape, so its state comes from all of them and not from this event:
    // if P is bound to pause and both P and Escape are down, letting go of P leaves Escape held.
    input_.setKey("Escape", escapeHeld());
    // A remapped pause key is also reported under its own name; Escape has just been set, and the
    // phone's back key shows only as Escape.
    if (code != SDL_SCANCODE_ESCAPE && code != SDL_SCANCODE_AC_BACK) {
      if (const char* name = SDL_GetScancodeName(code); name && *name) input_.setKey(name, down);
    }
  } else if (const char* name = SDL_GetScancodeName(code); name && *name) {
    input_.setKey(name, down);
  }
  publish();
}

bool DeviceInput::tapKey(const std::string& name) {
  SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  if (code == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Event e{};
  e.key.keysym.scancode = code;
  // A key that is already down gets only the key up, so it is not pressed twice; either way it
  // ends released.
  if (!held_[code]) {
    e.type = SDL_KEYDOWN;
    key(e.key);
  }
  e.type = SDL_KEYUP;
  key(e.key);
  return true;
}

void DeviceInput::padAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    log::error(fmt::format("GAMEPAD {} CANNOT BE OPENED: {}", deviceIndex, SDL_GetError()));
    return;
  }
  // The added event carries a device index, while the removed, button and axis events carry the
  // instance id, so pads_ is keyed by the latter.
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  Pad& pad = pads_[id];
  // SDL counts the opens of a controller, so closing the extra one leaves the stored pointer
  // usable.
  if (pad.controller) {
    SDL_GameControllerClose(controller);  // already open: SDL reports pads present at start-up too
    return;
  }
  pad.controller = controller;
  const char* name = SDL_GameControllerName(controller);
  pad.name = name ? name : "gamepad";
  log::info(fmt::format("GAMEPAD CONNECTED: {}", pad.name));
}

void DeviceInput::padRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  if (it->second.controller) SDL_GameControllerClose(it->second.controller);
  log::info(fmt::format("GAMEPAD DISCONNECTED: {}", it->second.name));
  // The entry must be gone before publish() runs, because that reads every pad still in the map.
  pads_.erase(it);
  publish();  // whatever that pad held is released
}

void DeviceInput::padButton(const SDL_ControllerButtonEvent& e) {
  if (e.button >= SDL_CONTROLLER_BUTTON_MAX) return;
  const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
  // A pad that was never opened gets an entry here with a null controller, so its buttons work
  // too; code that uses the controller has to check for null.
  Pad& pad = pads_[e.which];
  // An event that changes nothing is dropped, so navigation and Escape fire once per press.
  if (pad.buttons[e.button] == down) return;
  pad.buttons[e.button] = down;
  if (down) {
    input_.notePadButton(e.button);
    // This comes before the navigation switch, so Start bound to pause gives Escape and no Submit.
    if (e.button == SDL_CONTROLLER_BUTTON_BACK || input_.keyBindings().backButton(e.button)) {
      input_.pressKey("Escape");  // a pause button pauses and goes back, and does nothing else in menus
      publish();
      return;
    }
    switch (e.button) {
      case SDL_CONTROLLER_BUTTON_A:
      case SDL_CONTROLLER_BUTTON_START:
        input_.pressNavigation(NavCommand::Submit);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_UP:
        input_.pressNavigation(NavCommand::Up);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        input_.pressNavigation(NavCommand::Down);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        input_.pressNavigation(NavCommand::Left);
        break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        input_.pressNavigation(NavCommand::Right);
        break;
      case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        input_.pressNavigation(NavCommand::Previous);
        break;
      case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        input_.pressNavigation(NavCommand::Next);
        break;
      default:
        break;
    }
  }
  publish();
}

void DeviceInput::padAxis(const SDL_ControllerAxisEvent& e) {
  if (e.axis >= SDL_CONTROLLER_AXIS_MAX) return;
  Pad& pad = pads_[e.which];
  // The old value has to be read before it is overwritten, since a crossing compares the two.
  // Going from 0.4 to 0.6 crosses 0.5 and navigates once, while 0.6 to 0.7 does not; for the
  // negative direction the sign flips both values first.
  float before = pad.axes[e.axis];
  float now = axisValue(e.value);
  pad.axes[e.axis] = now;
  // The stick navigates once each time it is pushed past half way.
  auto crossed = [&](float sign) { return before * sign < kStickNavigation && now * sign >= kStickNavigation; };
  if (e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || e.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    // A trigger is a button of its own once pulled past half way.
    const int trigger =
        e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? KeyBindings::kLeftTrigger : KeyBindings::kRightTrigger;
    // Only the pull is an event of its own; letting go needs nothing here, as publish() reads the
    // trigger's position from the axes.
    if (before < kTriggerPressed && now >= kTriggerPressed) {
      input_.notePadButton(trigger);
      if (input_.keyBindings().backButton(trigger)) input_.pressKey("Escape");
    }
  }
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    if (crossed(1)) input_.pressNavigation(NavCommand::Right);
    if (crossed(-1)) input_.pressNavigation(NavCommand::Left);
  } else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    // SDL's vertical axis grows downwards, so a positive crossing is Down.
    if (crossed(1)) input_.pressNavigation(NavCommand::Down);
    if (crossed(-1)) input_.pressNavigation(NavCommand::Up);
  }
  publish();
}

bool DeviceInput::escapeHeld() const {
  if (held_[SDL_SCANCODE_ESCAPE] || held_[SDL_SCANCODE_AC_BACK]) return true;
  const KeyBindings& bindings = input_.keyBindings();
  for (Action a = 0; a < bindings.size(); ++a) {
    if (!bindings.goesBack(a)) continue;
    for (int code : bindings.keys(a)) {
      // The bound codes come from the bindings, so each is checked against the array before it is
      // used as an index.
      if (code >= 0 && code < SDL_NUM_SCANCODES && held_[code]) return true;
    }
  }
  return false;
}

void DeviceInput::keyboardReleased() {
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    if (!held_[code]) continue;
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(code);
    // Going through key() with a made-up key up releases the named key, Escape and the controls
    // together, just as a real one would. It also clears held_[code], so each key is released
    // once.
    key(e.key);
  }
}

void DeviceInput::focusLost() {
  held_.fill(false);
  input_.releaseAll(Input::Source::Device);
  // Each pointer is lifted where it was last seen, which is why downPointers_ keeps positions.
  for (auto& [id, p] : downPointers_) input_.pointerUp(id, p);
  downPointers_.clear();
  fingers_.clear();
  publish();
}

void DeviceInput::setControls(const ControlsTable& table) {
  drives_.clear();
  // Finds the drive of a control or adds one, so that all actions and fixed inputs naming the same
  // control end up in one drive. It returns an index because push_back may move the drives and
  // leave a reference dangling.
  auto slot = [&](const std::string& control) -> size_t {
    for (size_t i = 0; i < drives_.size(); ++i) {
      if (drives_[i].control == control) return i;
    }
    drives_.push_back({control, table.isAxis(control), {}, {}});
    return drives_.size() - 1;
  };
  for (const auto& name : table.axes) slot(name);
  for (const auto& name : table.buttons) slot(name);
  for (Action a = 0; a < static_cast<Action>(table.actions.size()); ++a) {
    const auto& action = table.actions[static_cast<size_t>(a)];
    // The index a is what publish() later uses to look up the bindings, so it must be the action's
    // place in the table. An action without a control drives nothing here.
    if (!action.control.empty()) drives_[slot(action.control)].actions.push_back({a, action.value});
  }
  for (const auto& f : table.fixed) {
    Fixed fixed{f.value, {}, {}};
    for (const auto& k : f.keys) {
      // A key name SDL does not know is left out, and the rest of the entry still works.
      if (SDL_Scancode code = SDL_GetScancodeFromName(k.c_str()); code != SDL_SCANCODE_UNKNOWN)
        fixed.keys.push_back(code);
    }
    for (const auto& b : f.buttons) {
      SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(b.c_str());
      if (button != SDL_CONTROLLER_BUTTON_INVALID) fixed.buttons.push_back(button);
    }
    drives_[slot(f.control)].fixed.push_back(std::move(fixed));
  }
  stickX_ = table.stickX;
  stickY_ = table.stickY;
  publish();
}

// Each control from the keyboard and every pad: an axis at the sum of the values of what is
// held (left and right together stay at 0), a pad's stick where its buttons give nothing; a
// button while anything of it is held.
void DeviceInput::publish() {
  const KeyBindings& bindings = input_.keyBindings();
  auto keyHeld = [&](int code) { return code >= 0 && code < SDL_NUM_SCANCODES && held_[code]; };
  for (const Drive& d : drives_) {
    // Adds up the drive's values, with the two tests deciding what counts as held. An action
    // counts once however many of its keys are down: with Left and A both bound to an action worth
    // -1, holding both still gives -1.
    auto sum = [&](auto&& keyOf, auto&& buttonOf) {
      float v = 0;
      for (const auto& [a, value] : d.actions) {
        // The drives and the bindings are set separately, so an action the bindings do not have is
        // skipped rather than read past their end.
        if (a < bindings.size() && (std::any_of(bindings.keys(a).begin(), bindings.keys(a).end(), keyOf) ||
                                    std::any_of(bindings.buttons(a).begin(), bindings.buttons(a).end(), buttonOf))) {
          v += value;
        }
      }
      for (const Fixed& f : d.fixed) {
        if (std::any_of(f.keys.begin(), f.keys.end(), keyOf) ||
            std::any_of(f.buttons.begin(), f.buttons.end(), buttonOf)) {
          v += f.value;
        }
      }
      return v;
    };
    // The keyboard is summed alone, with every button test false, and each pad is then summed
    // alone below, so devices are compared and not added together.
    float value = sum(keyHeld, [](int) { return false; });
    for (const auto& entry : pads_) {
      const auto& pad = entry.second;  // not a structured binding: clang 14 cannot capture one
      auto held = [&](int button) {
        // Triggers have numbers beyond SDL's buttons and no place in pad.buttons; their state
        // comes from the axis instead.
        if (button == KeyBindings::kLeftTrigger) return pad.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] >= kTriggerPressed;
        if (button == KeyBindings::kRightTrigger) return pad.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= kTriggerPressed;
        return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && pad.buttons[button];
      };
      float padValue = sum([](int) { return false; }, held);
      // The stick counts only when this pad's buttons sum to 0, so the d-pad overrides it; left
      // and right pressed together also sum to 0 and let the stick through.
      if (d.axis && padValue == 0.0f) {
        if (d.control == stickX_) padValue = deadZoned(pad.axes[SDL_CONTROLLER_AXIS_LEFTX]);
        // The sign is turned so that pushing the stick up gives a positive value.
        if (d.control == stickY_) padValue = -deadZoned(pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
      }
      // On an axis the larger magnitude wins and a tie keeps the earlier device: the left key at
      // -1 beats a stick at 0.5, and also a d-pad at +1. For a button the larger value is kept.
      value = d.axis ? strongest(value, std::clamp(padValue, -1.0f, 1.0f)) : std::max(value, padValue);
    }
    if (d.axis) {
      // An action and a fixed input pushing the same way can add up to 2, which is cut to 1 here.
      input_.setAxis(Input::Source::Device, d.control, std::clamp(value, -1.0f, 1.0f));
    } else {
      input_.setButton(Input::Source::Device, d.control, value != 0.0f);
    }
  }
}

int DeviceInput::fingerPointer(SDL_FingerID finger, bool allocate) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // Pointer 0 is the mouse, so fingers take the lowest free number from 1 up: with 1 and 2 down,
  // lifting 1 gives the next finger 1 again. The caller must enter the id in downPointers_ at
  // once, or a second finger could be given the same one.
  int id = 1;
  while (downPointers_.count(id)) ++id;
  fingers_[finger] = id;
  return id;
}

glm::vec2 DeviceInput::windowPixel(Uint32 windowId, float x, float y, bool normalised) const {
  SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
  // An event without a usable window falls back to the one under the mouse, then to the one with
  // the keyboard.
  if (!window) window = SDL_GetMouseFocus();
  if (!window) window = SDL_GetKeyboardFocus();
  int ww = 0, wh = 0, pw = 0, ph = 0;
  if (window) {
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_Renderer* r = SDL_GetRenderer(window)) SDL_GetRendererOutputSize(r, &pw, &ph);
  }
  // Without a renderer size, the window's own size is used and mouse positions keep their scale of
  // 1.
  if (pw <= 0 || ph <= 0) {
    pw = ww;
    ph = wh;
  }
  // Touch positions arrive as fractions of the window, so 0.5 across 1600 pixels is 800. Mouse
  // positions are scaled by the ratio of the sizes: x = 100 in a window 800 points and 1600 pixels
  // wide becomes 200. With no window at all, a mouse position is returned unchanged.
  if (normalised) return {x * static_cast<float>(pw), y * static_cast<float>(ph)};
  // Mouse positions are in window points; the drawable area may have more pixels (high DPI).
  if (ww > 0 && wh > 0)
    return {x * static_cast<float>(pw) / static_cast<float>(ww), y * static_cast<float>(ph) / static_cast<float>(wh)};
  return {x, y};
}

std::vector<std::string> DeviceInput::gamepadNames() const {
  std::vector<std::string> out;
  for (const auto& [id, pad] : pads_) {
    // Pads known only through their events have no controller and no name, so they are not listed.
    if (pad.controller) out.push_back(pad.name);
  }
  return out;
}

bool DeviceInput::rumble(float strength, int milliseconds) {
  // The clamp keeps the product within 16 bits, as 1.0 gives exactly 65535; both motors get the
  // same level.
  auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  bool any = false;
  for (auto& [id, pad] : pads_) {
    // SDL returns 0 on success, so the result is true when at least one pad accepted the rumble. A
    // negative duration becomes 0 instead of wrapping to a huge unsigned one.
    if (pad.controller &&
        SDL_GameControllerRumble(pad.controller, level, level, static_cast<Uint32>(std::max(0, milliseconds))) == 0) {
      any = true;
    }
  }
  return any;
}

}  // namespace astro
