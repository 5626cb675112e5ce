// Gamepad rumble as the desktop's vibrator.
#include "platform/services/Vibrator.h"

#include <SDL.h>

#include <algorithm>

#include "platform/base/Browser.h"

namespace astro {

void GamepadVibrator::vibrate(std::int64_t milliseconds) {
  history_.push_back(milliseconds);
  web::vibrate(milliseconds);  // a phone's own vibration in the web build
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  Uint32 length = static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, 10000));
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // Opening an open controller only adds a reference; closing takes it away again.
    if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
      SDL_GameControllerRumble(pad, 0xC000, 0xFFFF, length);
      SDL_GameControllerClose(pad);
    }
  }
}

Activity::Activity() : vibrator_(std::make_shared<GamepadVibrator>()) {}

Activity& Activity::current() {
  static Activity activity;
  return activity;
}

std::shared_ptr<Vibrator> Activity::getSystemService(std::string_view name) {
  if (name == "vibrator") return vibrator_;
  return nullptr;
}

}  // namespace astro
