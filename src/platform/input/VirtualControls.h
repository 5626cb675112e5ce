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

/// One on-screen button: held while at least one pointer that went down on it stays down. Jump
/// and fire are also held by a pointer that slides onto them while it holds another of the
/// controls, until it slides off or lets go: with one mouse, press the arrow and slide onto jump
/// to make a running jump.
class VirtualButton : public Component,
                      public PointerDownHandler,
                      public PointerUpHandler,
                      public PointerEnterHandler,
                      public PointerExitHandler {
 public:
  VirtualButton(std::string control, float value) : control_(std::move(control)), value_(value) {}
  const std::string& control() const { return control_; }
  /// +1 or -1 on an axis; 1 for a button.
  float value() const { return value_; }
  bool held() const { return !pointers_.empty(); }

  void onPointerDown(const UiPointer& p) override;
  void onPointerUp(const UiPointer& p) override;
  void onPointerEnter(const UiPointer& p) override;
  void onPointerExit(const UiPointer& p) override;
  void onDisable() override;

  bool holds(int pointer) const { return pointers_.count(pointer) != 0; }
  /// Lets go of a pointer that slid onto this button (its up went to the one it pressed).
  void releaseSlid(int pointer);

 private:
  void publish();
  std::string control_;
  float value_;
  std::set<int> pointers_;
  std::set<int> slid_;  // the pointers among pointers_ that slid on rather than went down here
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
  /// Whether any of the buttons is held by this pointer.
  bool holds(int pointer) const;
  /// Lets go of this pointer on every button it slid onto.
  void releaseSlid(int pointer);

 private:
  void refreshVisibility();
  int forced_ = -1;
};

}  // namespace astro
