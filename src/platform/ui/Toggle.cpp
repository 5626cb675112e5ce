// Toggle state and change handlers.
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace astro {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  // Runs from a copy, so a handler may add or remove handlers; one removed meanwhile still gets
  // this call. Each reads isOn_ afresh: if one flips the state back, those after it receive the
  // newer value.
  auto running = handlers_;
  for (auto& [id, fn] : running) {
    if (fn) fn(isOn_);
  }
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showCheckmark();
}

int Toggle::addHandler(Handler handler) {
  int id = nextId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void Toggle::removeHandler(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void Toggle::setCheckmark(GameObject* mark) {
  checkmark_ = mark;
  showCheckmark();
}

bool Toggle::flip() {
  if (!isInteractable()) return false;
  // The change handlers finish before the flip handlers are even copied, so one they add runs too.
  setIsOn(!isOn_);
  // A copy: a handler may add another.
  const std::vector<std::function<void()>> flipped = flipHandlers_;
  for (const auto& handler : flipped) handler();
  return true;
}

void Toggle::showCheckmark() {
  if (GameObject* mark = checkmark_.get(); mark && mark->activeSelf() != isOn_) mark->setActive(isOn_);
}

}  // namespace astro
