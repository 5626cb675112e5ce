// The on-screen controls drawn over a level: left and right (the axis "Horizontal"), jump
// ("Jump") and fire ("Fire1"), held by touch or the mouse. They feed the virtual source of Input,
// read through Input::View::Virtual. Shown on devices with a touch screen, or when the stored
// setting "controlesTela" is 1.
#pragma once

#include <set>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerHandlers.h"

namespace astro {

class GameObject;
class Scene;

/// One on-screen button: held while at least one pointer that went down on it stays down.
class VirtualButton : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  VirtualButton(std::string control, float value) : control_(std::move(control)), value_(value) {}
  const std::string& control() const { return control_; }
  /// +1 or -1 on an axis; 1 for a button.
  float value() const { return value_; }
  bool held() const { return !pointers_.empty(); }

  void onPointerDown(const UiPointer& p) override;
  void onPointerUp(const UiPointer& p) override;
  void onDisable() override;

 private:
  void publish();
  std::string control_;
  float value_;
  std::set<int> pointers_;
};

class VirtualControls : public Behaviour {
 public:
  /// The stored setting that shows the controls on any device when it is 1.
  static constexpr const char* kSetting = "controlesTela";

  /// Builds the controls' canvas ("virtualControls", drawn above the level's interface) with its
  /// buttons "virtualLeft", "virtualRight", "virtualJump" and "virtualFire".
  static VirtualControls& create(Scene& scene);

  /// Forces the controls shown (true), hidden (false), or back to the automatic rule.
  void forceShown(bool shown) { forced_ = shown ? 1 : 0; }
  void automatic() { forced_ = -1; }
  bool shown() const;

  void awake() override { refreshVisibility(); }
  void update() override { refreshVisibility(); }
  /// Sets the virtual "Horizontal" from the left and right buttons.
  void publishAxis();

 private:
  void refreshVisibility();
  int forced_ = -1;
};

}  // namespace astro
