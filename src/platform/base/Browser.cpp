// The page's side lives in page.js (Module.astronauta*); these calls reach it.
#include "platform/base/Browser.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// clang-format off
EM_JS(void, astro_web_keep, (), { if (Module.astronautaKeep) Module.astronautaKeep(); });
// A flag the page never set reads as undefined, which comes back as 0.
EM_JS(int, astro_web_elsewhere, (), { return Module.astronautaElsewhere ? 1 : 0; });
// Any positive number of touch points becomes 1, so the C++ side gets a plain yes or no.
EM_JS(int, astro_web_touch, (), { return navigator.maxTouchPoints > 0 ? 1 : 0; });
EM_JS(void, astro_web_done, (), { window.astronautaDone = true; });
// Some browsers have no navigator.vibrate, so it is tested for first, and an exception from it is
// dropped here and not carried into the game.
EM_JS(void, astro_web_vibrate, (double ms), {
  if (navigator.vibrate) { try { navigator.vibrate(ms); } catch (e) {} }
});
EM_JS(void, astro_web_frame, (double seconds, double stepMs), {
  if (Module.astronautaFrame) Module.astronautaFrame(seconds, stepMs);
});
// clang-format on
#endif

namespace astro::web {

#if defined(__EMSCRIPTEN__)
void keepDataFolder() {
  astro_web_keep();
}
bool openElsewhere() {
  return astro_web_elsewhere() != 0;
}
void runEnded() {
  astro_web_done();
}
bool touchScreen() {
  return astro_web_touch() != 0;
}
// The count crosses to JavaScript as a double, the kind of number it has; whole values up to 2^53
// stay exact.
void vibrate(std::int64_t milliseconds) {
  astro_web_vibrate(static_cast<double>(milliseconds));
}
void frameDone(double unscaledSeconds, double stepMilliseconds) {
  astro_web_frame(unscaledSeconds, stepMilliseconds);
}
#else
// Without a page these do nothing and answer false, so callers need no platform test of their own.
void keepDataFolder() {}
bool openElsewhere() {
  return false;
}
void runEnded() {}
bool touchScreen() {
  return false;
}
void vibrate(std::int64_t) {}
void frameDone(double, double) {}
#endif

}  // namespace astro::web
