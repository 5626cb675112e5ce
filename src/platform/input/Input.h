// Named input the game reads: the axes and buttons its controls table declares (setControls),
// and keys by their SDL names such as "Escape". Several sources feed it: the device (keyboard, gamepads), the on-screen
// virtual controls, and scripted input from an --input timeline. It also queues the frame's
// pointer events (mouse and touch) and menu navigation for the user interface.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ControlsTable.h"
#include "platform/input/KeyBindings.h"

union SDL_Event;

namespace astro {

class DeviceInput;

/// One pointer event of this frame, in pixels of the drawable area (x right, y down).
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int pointer = 0;  ///< 0 is the mouse; touches count from 1
  glm::vec2 pixel{0.0f};
};

/// Menu commands, from the keyboard (arrows, Tab, Return) and gamepads (d-pad, shoulders, A, Start).
enum class NavCommand { Up, Down, Left, Right, Next, Previous, Submit };

class Input {
 public:
  enum class Source { Device, Virtual, Script };
  /// Which sources a query sees. The device view is the device plus scripts. The virtual view
  /// (the on-screen controls' names) is the virtual controls plus scripts plus, on a desktop, the
  /// device too, so a key fires the on-screen names as well.
  enum class View { Device, Virtual };

  Input();
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  /// The game's controls: its axes and buttons, the keys and pad buttons of its actions (their
  /// defaults, until setKeyBindings gives the stored ones) and its on-screen buttons.
  void setControls(ControlsTable table);
  const ControlsTable& controls() const { return table_; }

  // Queries, for game code. Names are case-sensitive and declared in the controls table; asking
  // for one it does not declare is a fault of the code: an assertion in a debug build, one
  // error line per name otherwise (and the control reads as released).
  float getAxis(std::string_view name, View view = View::Device) const;
  bool getButton(std::string_view name, View view = View::Device) const;
  bool getButtonDown(std::string_view name, View view = View::Device) const;
  bool getButtonUp(std::string_view name, View view = View::Device) const;
  /// Keys by their SDL names ("Escape", "F11", "Return", "Left", "Tab"); Escape includes a
  /// gamepad's Back button and the phone's back key.
  bool getKey(std::string_view name) const;
  bool getKeyDown(std::string_view name) const;

  // Feeding.
  void setAxis(Source source, std::string_view name, float value);
  /// Holds (true) or releases (false) a button.
  void setButton(Source source, std::string_view name, bool held);
  /// A button pressed for exactly one frame (down now, up in the next frame).
  void pressButton(Source source, std::string_view name);
  void setKey(std::string_view name, bool held);
  /// A key pressed for exactly one frame.
  void pressKey(std::string_view name);
  /// A real key of the keyboard, by its SDL name ("Return", "Left", "Keypad Enter"), pressed and
  /// let go through the device mapping, so it does all a quick tap of that key does (the arrows
  /// also steer and jump). Returns false when SDL knows no key of that name.
  bool tapDeviceKey(std::string_view name);
  /// The keyboard keys and pad buttons of the actions (the defaults until the game gives the
  /// stored ones). A change releases what the keyboard held, so no action stays down on a key it
  /// lost; the pads' actions follow the new buttons at once.
  void setKeyBindings(const KeyBindings& bindings);
  const KeyBindings& keyBindings() const { return bindings_; }
  /// The SDL scancode of the last keyboard key that went down (not a repeat), or -1 since
  /// forgetLastDeviceKey: how the controls panel learns the key the player chose.
  int lastDeviceKey() const { return lastDeviceKey_; }
  void forgetLastDeviceKey() { lastDeviceKey_ = -1; }
  void noteDeviceKey(int scancode) { lastDeviceKey_ = scancode; }
  /// The same for the gamepads: the last pad button (or trigger, as KeyBindings numbers them)
  /// that went down on any pad, or -1.
  int lastPadButton() const { return lastPadButton_; }
  void forgetLastPadButton() { lastPadButton_ = -1; }
  void notePadButton(int button) { lastPadButton_ = button; }
  /// Releases everything one source holds (focus lost, a script's end).
  void releaseAll(Source source);

  /// Whether desktop device input also feeds the virtual view (true on a desktop).
  void setDeviceFeedsVirtual(bool on) { deviceFeedsVirtual_ = on; }
  bool deviceFeedsVirtual() const { return deviceFeedsVirtual_; }

  // Pointers -----------------------------------------------------------------------------
  /// Queues a pointer event for this frame (the user interface reads them in frame phase 1).
  void pointerDown(int pointer, glm::vec2 pixel) {
    pointerEvents_.push_back({PointerEvent::Kind::Down, pointer, pixel});
  }
  void pointerMove(int pointer, glm::vec2 pixel) {
    pointerEvents_.push_back({PointerEvent::Kind::Move, pointer, pixel});
  }
  void pointerUp(int pointer, glm::vec2 pixel) { pointerEvents_.push_back({PointerEvent::Kind::Up, pointer, pixel}); }
  /// The pointer events that arrived for this frame, in order.
  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

  // Menu navigation ------------------------------------------------------------------------
  /// The command was given this frame (a key went down, a key repeated, a pad button went down).
  bool navigationDown(NavCommand command) const;
  /// A one-frame navigation command (gamepads, key repeat).
  void pressNavigation(NavCommand command);

  // Devices ----------------------------------------------------------------------------------
  /// Keyboard, gamepad, mouse, touch and window-focus events from SDL.
  void handleEvent(const SDL_Event& event);
  /// Names of the gamepads now connected.
  std::vector<std::string> gamepads() const;
  /// Rumbles every connected gamepad that can; returns whether one did.
  bool rumble(float strength, int milliseconds);

  // Window focus and recording -------------------------------------------------------------
  /// Whether the window has the keyboard focus (always true headless). Losing it releases
  /// everything the device held.
  bool hasFocus() const { return focused_; }
  void setFocus(bool focused);
  /// Every axis and button by name at its strongest over all sources right now (a one-frame
  /// press reads 1): what a recording of the run notes at a frame's start.
  std::vector<std::pair<std::string, float>> controlValues() const;
  /// Whether a key is held or pressed right now (before the frame latches it).
  bool keyDownNow(std::string_view name) const;
  /// Whether a one-frame navigation command is waiting for this frame.
  bool navigationPulsed(NavCommand command) const { return navPulse_[static_cast<int>(command)]; }
  /// Told the object name of every button or toggle a pointer clicks (a recording of the run).
  void setClickObserver(std::function<void(const std::string&)> observer) { clickObserver_ = std::move(observer); }
  void noteClick(const std::string& objectName) {
    if (clickObserver_) clickObserver_(objectName);
  }

  /// Frame bookkeeping (the engine calls these): latch at the frame's start, roll over at its end.
  void beginFrame();
  void endFrame();
  /// Latches again after a source changed during frame phase 1 (the on-screen controls), so
  /// this frame's queries already see it. Pulses stay.
  void refresh() { beginFrame(); }

 private:
  static constexpr int kSources = 3;
  static constexpr int kNavCommands = 7;
  // A press that went down since the frame began counts for the whole frame, even when it was let
  // go again before the frame read it (a tap quicker than a frame): `tap` keeps its value.
  struct Entry {
    std::string name;
    float value[kSources] = {0, 0, 0};
    float tap[kSources] = {0, 0, 0};  // value of a press that went down this frame, 0 when none
    bool prev[2] = {false, false};    // held at the end of the last frame, per view
    bool now[2] = {false, false};
    bool anew[2] = {false, false};  // a press went down this frame, per view (down again while held)
  };
  /// Sets a button's or key's value for a source; going down is remembered for the frame.
  static void feed(Entry& e, Source source, float value);
  Entry& entry(std::vector<Entry>& list, std::string_view name);
  /// The control's entry, or null (after the fault) for a name the table does not declare.
  const Entry* control(std::string_view name) const;
  Entry* declared(std::string_view name);
  void undeclared(std::string_view name) const;
  const Entry* find(const std::vector<Entry>& list, std::string_view name) const;
  float viewValue(const Entry& e, View view) const;
  static void latch(std::vector<Entry>& list, const Input& self);
  static void rollOver(std::vector<Entry>& list);

  std::vector<Entry> controls_;  // axes and buttons
  std::vector<Entry> keys_;      // keys, on the device source only
  std::vector<PointerEvent> pointerEvents_;
  bool navPulse_[kNavCommands] = {};
  bool deviceFeedsVirtual_ = true;
  bool focused_ = true;
  std::function<void(const std::string&)> clickObserver_;
  ControlsTable table_;
  KeyBindings bindings_;
  mutable std::vector<std::string> undeclaredSeen_;
  int lastDeviceKey_ = -1;
  int lastPadButton_ = -1;
  std::unique_ptr<DeviceInput> devices_;
};

}  // namespace astro
