// Keeps presents at least one display frame apart, whatever a frame costs and whether or not
// the present waits for the display: the next present is due one period after the last one
// was due, and the loop sleeps until then. A present that blocked on the display's vsync comes
// back at or after that time, so nothing is slept; a loop that fell more than a frame behind
// starts counting again from now instead of rushing to catch up.
#pragma once

#include <chrono>
#include <thread>

namespace astro {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(double periodSeconds)
      : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds))),
        due_(Clock::now()) {}

  void presented() {
    due_ += period_;
    auto now = Clock::now();
    if (now < due_) {
      std::this_thread::sleep_until(due_);
    } else if (now - due_ > period_) {
      due_ = now;
    }
  }

 private:
  Clock::duration period_;
  Clock::time_point due_;
};

}  // namespace astro
