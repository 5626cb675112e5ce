// The on-screen controls drawn over a level: buttons held by touch or the mouse, each driving
// an axis or a button of the game's controls table (its on-screen list gives their object
// names, controls and values; the game builds and draws them). They feed the virtual source of
// Input, read through Input::View::Virtual. Shown on devices with a touch screen unless the game
// forces them shown or hidden.
#pragma once

#include <set>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/input/ControlsTable.h"
#include "platform/ui/PointerHandlers.h"

namespace astro {

class GameObject;
class Scene;

/// One on-screen button: held while at least one pointer that went down on it stays down. A
/// button (not an axis) is also held by a pointer that slides onto it while it holds another of
/// the controls, until it slides off or lets go: with one mouse, press the arrow and slide onto
/// jump to make a running jump.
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
  /// Adds the button the table's on-screen list gives this object's name; null (after an error
  /// line) for a name the list does not hold.
  static VirtualButton* addButton(GameObject& object, const ControlsTable& controls);

  /// Forces the controls shown (true), hidden (false), or back to the automatic rule.
  void forceShown(bool shown) { forced_ = shown ? 1 : 0; }
  void automatic() { forced_ = -1; }
  bool shown() const;

  void awake() override { refreshVisibility(); }
  void update() override { refreshVisibility(); }
  /// Sets a virtual axis from the buttons held on it.
  void publishAxis(const std::string& axis);
  /// Whether any of the buttons is held by this pointer.
  bool holds(int pointer) const;
  /// Lets go of this pointer on every button it slid onto.
  void releaseSlid(int pointer);

 private:
  void refreshVisibility();
  int forced_ = -1;
};

}  // namespace astro
