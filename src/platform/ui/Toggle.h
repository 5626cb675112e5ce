// A toggle: on or off, flipped by a press; its change handlers run on every change, by the
// player or by code, and never when it is set to the state it already has.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Selectable.h"

namespace astro {

class Toggle : public Selectable, public PointerClickHandler {
 public:
  using Handler = std::function<void(bool isOn)>;

  bool isOn() const { return isOn_; }
  /// Sets the state; the change handlers run when it changes.
  void setIsOn(bool on);
  /// Sets the state without running the handlers (building a screen).
  void setIsOnWithoutNotify(bool on);

  int addHandler(Handler handler);
  void removeHandler(int id);
  int handlerCount() const { return static_cast<int>(handlers_.size()); }

  /// Runs after every flip by a player (pointer, keyboard, gamepad or script), after the change
  /// handlers; never for a change made by code (a click sound, a press effect).
  void addFlipHandler(std::function<void()> handler) { flipHandlers_.push_back(std::move(handler)); }

  /// The object shown while the toggle is on (its check mark).
  void setCheckmark(GameObject* mark);
  GameObject* checkmark() const { return checkmark_.get(); }

  /// Flips it as a player would (only while interactable); returns whether it flipped.
  bool flip();
  bool pressByScript() override { return flip(); }
  void submit() override { flip(); }
  void onPointerClick(const UiPointer&) override { flip(); }

 private:
  void showCheckmark();

  bool isOn_ = false;
  Handle<GameObject> checkmark_;
  std::vector<std::pair<int, Handler>> handlers_;
  std::vector<std::function<void()>> flipHandlers_;
  int nextId_ = 1;
};

}  // namespace astro
