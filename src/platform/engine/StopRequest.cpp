// One lock-free flag, written by signal handlers.
#include "platform/engine/StopRequest.h"

#include <atomic>

namespace astro {

namespace {
std::atomic<bool> stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch a lock-free flag");
}  // namespace

void requestStop() noexcept {
  stop.store(true, std::memory_order_relaxed);
}

bool stopRequested() noexcept {
  return stop.load(std::memory_order_relaxed);
}

void clearStopRequest() noexcept {
  stop.store(false, std::memory_order_relaxed);
}

}  // namespace astro
