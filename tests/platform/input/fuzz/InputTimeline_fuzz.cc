// libFuzzer target for input timelines: any text is read into events at finite times within the
// longest run, in order, or refused with "FILE:LINE: fault".
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/input/InputTimeline.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto timeline = astro::InputTimeline::parse(text, "route.txt", error);
  if (!timeline) {
    if (error.rfind("route.txt:", 0) != 0) std::abort();
    return 0;
  }
  double last = 0;
  for (const auto& e : timeline->events()) {
    if (!std::isfinite(e.time) || e.time < last || e.time > astro::kMaxTimelineSeconds) std::abort();
    if (!std::isfinite(e.value) || e.value < -1.0f || e.value > 1.0f) std::abort();
    last = e.time;
  }
  return 0;
}
