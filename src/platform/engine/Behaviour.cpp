// Sequences and timers owned by a behaviour.
#include "platform/engine/Behaviour.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace astro {

namespace {
constexpr double kTimerEpsilon = 1e-6;
// A timer far behind (a very long frame) fires at most this often in one frame, then skips ahead.
constexpr int kMaxTimerCatchUp = 8;
}  // namespace

Behaviour::~Behaviour() = default;

Engine& Behaviour::engine() const {
  return scene().engine();
}
const Time& Behaviour::time() const {
  return engine().time();
}
float Behaviour::deltaTime() const {
  return engine().time().deltaTime;
}

Behaviour::SequenceId Behaviour::startSequence(Sequence sequence) {
  SequenceId id = nextSequenceId_++;
  if (!sequence.valid()) return id;
  if (!gameObject().activeInHierarchy()) {
    log::error(fmt::format("SEQUENCE NOT STARTED: object \"{}\" is inactive", gameObject().name));
    return id;
  }
  // Run up to the first wait before storing: the body may start or stop other sequences.
  sequence.begin();
  if (!sequence.done()) sequences_.push_back({id, std::move(sequence), false});
  return id;
}

void Behaviour::stopSequence(SequenceId id) {
  for (auto& slot : sequences_) {
    if (slot.id == id) slot.stopped = true;
  }
  dropStoppedSequences();
}

void Behaviour::stopAllSequences() {
  for (auto& slot : sequences_) slot.stopped = true;
  dropStoppedSequences();
}

int Behaviour::runningSequences() const {
  return static_cast<int>(
      std::count_if(sequences_.begin(), sequences_.end(), [](const SequenceSlot& s) { return !s.stopped; }));
}

void Behaviour::dropStoppedSequences() {
  if (tickingDepth_ > 0) return;  // a running sequence's frame must not be freed under it
  std::erase_if(sequences_, [](const SequenceSlot& s) { return s.stopped; });
}

void Behaviour::tickSequences() {
  if (sequences_.empty()) return;
  ++tickingDepth_;
  size_t count = sequences_.size();
  for (size_t i = 0; i < count && i < sequences_.size(); ++i) {
    if (sequences_[i].stopped) continue;
    // tick() works on a copy of the coroutine handle, so sequences_ may grow while it runs.
    bool finished = sequences_[i].sequence.tick();
    if (finished && i < sequences_.size()) sequences_[i].stopped = true;
  }
  --tickingDepth_;
  dropStoppedSequences();
}

void Behaviour::invokeRepeating(std::string_view name, float firstDelay, float period, std::function<void()> fn) {
  if (!(period >= kMinTimerPeriod)) {
    log::error(
        fmt::format("TIMER \"{}\" REFUSED: its period must be at least {} s, not {}", name, kMinTimerPeriod, period));
    return;
  }
  timers_.push_back({std::string(name), time().time + std::max(0.0f, firstDelay), period, std::move(fn), false});
}

void Behaviour::invoke(std::string_view name, float delay, std::function<void()> fn) {
  timers_.push_back({std::string(name), time().time + std::max(0.0f, delay), 0.0f, std::move(fn), false});
}

void Behaviour::cancelInvoke(std::string_view name) {
  for (auto& t : timers_) {
    if (t.name == name) t.cancelled = true;
  }
}

void Behaviour::cancelInvoke() {
  for (auto& t : timers_) t.cancelled = true;
}

bool Behaviour::isInvoking(std::string_view name) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.cancelled && t.name == name; });
}

void Behaviour::tickTimers() {
  if (timers_.empty()) return;
  const double now = time().time;
  size_t count = timers_.size();
  for (size_t i = 0; i < count && i < timers_.size(); ++i) {
    int fired = 0;
    while (i < timers_.size() && !timers_[i].cancelled && now + kTimerEpsilon >= timers_[i].next) {
      Timer& t = timers_[i];
      if (fired == kMaxTimerCatchUp) {
        while (now + kTimerEpsilon >= t.next) t.next += t.period;
        break;
      }
      if (t.period > 0.0f) {
        t.next += t.period;  // carry the remainder so the timer never drifts
      } else {
        t.cancelled = true;
      }
      ++fired;
      // The callback may add timers (reallocating timers_), so call a copy.
      std::function<void()> fn = t.fn;
      if (fn) fn();
    }
  }
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

}  // namespace astro
