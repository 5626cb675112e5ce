// libFuzzer target for animation files: any text is read into a state machine whose every time
// and value is finite, or refused with a message.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (astro::log::setConsole(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto controller = astro::AnimatorController::parse(text, "fuzz");
    for (int s = 0; s < static_cast<int>(controller->states().size()); ++s) {
      if (!std::isfinite(controller->stateLength(s))) std::abort();
    }
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).empty()) std::abort();
  }
  return 0;
}
