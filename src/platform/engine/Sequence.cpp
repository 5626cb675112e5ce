// Advancing timed sequences against the engine clock.
#include "platform/engine/Sequence.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace astro {

namespace {
// Waits end when the clock is within this of the target, so 36 frames of 1/60 s end a 0.6 s wait.
constexpr double kWaitEpsilon = 1e-6;

const Time& clock() {
  return Engine::current().time();
}

// A wait with a condition ignores the clock, so the awaiter that sets up a timed wait must clear
// the condition first. The frame gate comes before both tests.
bool waitOver(Sequence::promise_type& p) {
  const Time& t = clock();
  if (t.frameCount < p.resumeFrame) return false;
  if (p.condition) return p.condition();
  return t.time + kWaitEpsilon >= p.resumeAt;
}
}  // namespace

// Rethrows to reach the active exception's message. Once this returns the coroutine goes to its
// final suspend point, so done() turns true and a sequence waiting on this one carries on as if it
// had ended normally.
void Sequence::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("SEQUENCE FAILED ") + e.what());
  } catch (...) {
    log::error("SEQUENCE FAILED");
  }
}

// The extra frame gate makes even seconds(0) give up one frame.
Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitSeconds w) {
  const Time& t = clock();
  condition = nullptr;
  resumeAt = t.time + static_cast<double>(w.seconds);
  resumeFrame = t.frameCount + 1;
  return {false};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitFrame) {
  const Time& t = clock();
  condition = nullptr;
  // The target is the present time, so the clock test passes even while the time scale is 0 and
  // only the frame gate holds the sequence.
  resumeAt = t.time;
  resumeFrame = t.frameCount + 1;
  return {false};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitUntil w) {
  // A condition that already holds does not suspend the sequence at all.
  if (w.condition && w.condition()) return {true};
  condition = std::move(w.condition);
  resumeFrame = 0;
  return {false};
}

// The nested sequence runs at once up to its first wait. If it ends there, the caller goes on
// without suspending; otherwise its handle moves into child, and this promise must free it.
Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(Sequence&& nested) {
  if (!nested.handle_) return {true};
  nested.begin();
  if (nested.handle_.done()) return {true};
  child = std::exchange(nested.handle_, {});
  return {false};
}

void Sequence::begin() {
  if (handle_ && !handle_.done()) handle_.resume();
}

// Only the innermost sequence of a chain has its wait tested. When a child ends, its parent
// resumes in the same call, so returning from a nested sequence costs no extra frame.
bool Sequence::step(Handle h) {
  if (!h || h.done()) return true;
  promise_type& p = h.promise();
  if (p.child) {
    if (!step(p.child)) return false;
    // The child is cleared before the resume, because the resumed code may await another sequence
    // and store it in the same field.
    destroyChain(std::exchange(p.child, {}));
    p.resumeFrame = 0;
    p.condition = nullptr;
    h.resume();
    return h.done();
  }
  if (!waitOver(p)) return false;
  p.condition = nullptr;
  h.resume();
  return h.done();
}

void Sequence::destroyChain(Handle h) {
  while (h) {
    // The child handle lives in the promise, which goes with the frame, so it is taken out before
    // destroy().
    Handle child = std::exchange(h.promise().child, {});
    h.destroy();
    h = child;
  }
}

void Sequence::destroy() {
  destroyChain(std::exchange(handle_, {}));
}

}  // namespace astro
