// A button: a press by pointer, keyboard, gamepad or script runs its press handlers in the order
// they were added, while it is interactable.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Selectable.h"

namespace astro {

class Button : public Selectable, public PointerClickHandler {
 public:
  using Handler = std::function<void()>;

  /// Adds a press handler after the others; returns an id for removeHandler.
  int addHandler(Handler handler);
  void removeHandler(int id);
  void removeAllHandlers() { handlers_.clear(); }
  int handlerCount() const { return static_cast<int>(handlers_.size()); }

  /// Presses it as a player would: the handlers run only while it is interactable and shown.
  /// Returns whether they ran.
  bool press();
  /// Runs the handlers whatever the button's state (a call from code).
  void invokeHandlers();

  bool pressByScript() override { return press(); }
  void submit() override { press(); }
  void onPointerClick(const UiPointer&) override { press(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace astro
