// Button press handlers.
#include "platform/ui/Button.h"

#include <algorithm>

namespace astro {

int Button::addHandler(Handler handler) {
  int id = nextId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void Button::removeHandler(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

bool Button::press() {
  if (!isInteractable()) return false;
  invokeHandlers();
  return true;
}

void Button::invokeHandlers() {
  // A copy: a handler may add or remove handlers, or remove the button (which lives on until
  // the end of the frame).
  auto running = handlers_;
  for (auto& [id, fn] : running) {
    if (fn) fn();
  }
}

}  // namespace astro
