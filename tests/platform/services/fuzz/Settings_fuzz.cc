// libFuzzer target for the settings file: any text is either refused with a message naming the
// file, or read into an object that the game writes back and reads again to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (astro::log::setConsole(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto values = astro::Settings::parse(text, "settings.json", problem);
  if (!values) {
    if (problem.rfind("settings.json", 0) != 0) std::abort();
    return 0;
  }
  // What Settings::save writes must read back as the same values.
  const auto again = astro::Settings::parse(values->dump(2) + "\n", "settings.json", problem);
  if (!again || *again != *values) std::abort();
  for (const auto& [key, value] : values->items()) {
    if (astro::isInt32(value)) (void)value.get<int>();
  }
  return 0;
}
