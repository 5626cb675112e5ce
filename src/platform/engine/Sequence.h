// Timed sequences: C++20 coroutines that the engine advances once per frame.
//
//   astro::Sequence piscar() {
//     co_await astro::seconds(0.6f);   // scaled time: frozen while the time scale is 0
//     co_await astro::nextFrame();     // one frame, whatever the time scale
//     co_await outraSequencia();       // runs another sequence to its end
//   }
//   startSequence(piscar());
//
// A sequence belongs to the behaviour that started it and dies with it (or when that behaviour's
// object is hidden, or on stopSequence). A sequence never resumes in the frame it suspended.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace astro::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace astro::coro
#else
// The web build's libc++ (13) keeps the coroutine library under its experimental name.
#include <experimental/coroutine>
namespace astro::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace astro::coro
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace astro {

struct WaitSeconds {
  float seconds;
};
struct WaitFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

/// Waits this many seconds of scaled time.
inline WaitSeconds seconds(float s) {
  return {s};
}
/// Waits until the next frame.
inline WaitFrame nextFrame() {
  return {};
}
/// Waits until the condition holds, checked once per frame.
inline WaitUntil until(std::function<bool()> condition) {
  return {std::move(condition)};
}

class Sequence {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    double resumeAt = 0;            // scaled time to resume at, when waiting seconds
    std::uint64_t resumeFrame = 0;  // earliest frame to resume in
    std::function<bool()> condition;
    Handle child;  // a nested sequence this one waits for
    bool failed = false;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(coro::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitSeconds w);
    Awaiter await_transform(WaitFrame);
    Awaiter await_transform(WaitUntil w);
    Awaiter await_transform(Sequence&& nested);
  };

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Runs the sequence until its first wait (done by startSequence).
  void begin();
  /// Advances it if its wait is over. Returns true when it has finished. Safe when the
  /// sequence's own code moves this Sequence object (only the coroutine handle is used).
  bool tick() { return step(handle_); }

 private:
  static bool step(Handle h);
  static void destroyChain(Handle h);
  void destroy();
  Handle handle_;
};

}  // namespace astro
