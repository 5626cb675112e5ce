// Named input the game reads: the axis "Horizontal", the buttons "Jump" and "Fire1", and keys
// such as "Escape". Several sources feed it: the device (keyboard, gamepads), the on-screen
// virtual controls, and scripted input from an --input timeline.
#pragma once

#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace astro {

class Input {
 public:
  enum class Source { Device, Virtual, Script };
  /// Which sources a query sees. The device view is the device plus scripts. The virtual view
  /// (the on-screen controls' names) is the virtual controls plus scripts plus, on a desktop, the
  /// device too, so a key fires the on-screen names as well.
  enum class View { Device, Virtual };

  Input();

  // Queries, for game code. Names are case-sensitive ("Horizontal", "Jump", "Fire1").
  float getAxis(std::string_view name, View view = View::Device) const;
  bool getButton(std::string_view name, View view = View::Device) const;
  bool getButtonDown(std::string_view name, View view = View::Device) const;
  bool getButtonUp(std::string_view name, View view = View::Device) const;
  /// Keys by their names ("Escape", "F11", "Return"); Escape includes a gamepad's Back button.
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
  /// Releases everything one source holds (focus lost, a script's end).
  void releaseAll(Source source);

  /// Whether desktop device input also feeds the virtual view (true on a desktop).
  void setDeviceFeedsVirtual(bool on) { deviceFeedsVirtual_ = on; }
  bool deviceFeedsVirtual() const { return deviceFeedsVirtual_; }

  /// Keyboard and gamepad events from SDL.
  void handleEvent(const SDL_Event& event);

  /// Latches this frame's state at the frame's start (the engine calls it). Queries then answer
  /// for this frame until the next one begins; a one-frame press is consumed here.
  void beginFrame();

 private:
  static constexpr int kSources = 3;
  struct Entry {
    std::string name;
    float value[kSources] = {0, 0, 0};
    bool pulse[kSources] = {false, false, false};
    bool prev[2] = {false, false};  // held at the end of the last frame, per view
    bool now[2] = {false, false};
  };
  Entry& entry(std::vector<Entry>& list, std::string_view name);
  const Entry* find(const std::vector<Entry>& list, std::string_view name) const;
  float viewValue(const Entry& e, View view) const;
  static void latch(std::vector<Entry>& list, const Input& self);

  std::vector<Entry> controls_;  // axes and buttons
  std::vector<Entry> keys_;      // keys, on the device source only
  bool deviceFeedsVirtual_ = true;
};

}  // namespace astro
