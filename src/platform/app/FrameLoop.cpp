// One frame of the windowed run.
#include "platform/app/FrameLoop.h"

#include <algorithm>
#include <cmath>

#include "platform/app/FirstScene.h"
#include "platform/app/GameWindow.h"
#include "platform/base/Log.h"
#include "platform/content/LevelWatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StopRequest.h"
#include "platform/engine/detail/AppRegistry.h"

namespace astro {

namespace {
constexpr double kWindowMaxFrame = 0.1;  // a stall longer than this is not simulated in one go
constexpr double kWatchPeriod = 0.25;    // seconds between looks at a watched level's files
double snappedToSteps(double elapsed) {
  // A display at 60, 120 or 240 Hz (or 30) hands over frames a little early or late; counted
  // as they come, some frames would run no game step and the next two. Within a few per cent of
  // a whole number of steps, a frame counts as exactly that.
  constexpr double kTolerance = 0.04;
  for (double steps : {0.25, 0.5, 1.0, 2.0, 3.0, 4.0}) {
    const double whole = steps * Time::kStepSeconds;
    if (std::abs(elapsed - whole) <= whole * kTolerance) return whole;
  }
  return elapsed;
}

}  // namespace

FrameLoop::FrameLoop(Engine& engine, GameWindow& window, const RunOptions& options, long frames, double frameSeconds,
                     LevelWatch* watch)
    : engine_(engine),
      window_(window),
      options_(options),
      frames_(frames),
      frameSeconds_(frameSeconds),
      watch_(watch),
      last_(Clock::now()),
      lastLook_(last_) {}

void FrameLoop::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    window_.handle(event);
    for (auto& hook : appRegistry().eventHooks) hook(engine_, event);
    engine_.input().handleEvent(event);
  }
}

void FrameLoop::lookAtWatch(Clock::time_point now) {
  if (!watch_ || std::chrono::duration<double>(now - lastLook_).count() < kWatchPeriod) return;
  lastLook_ = now;
  if (watch_->changed()) {
    log::info("LEVEL SAVED, RELOADING " + options_.level);
    loadLevelFile(engine_, options_);
  }
}

bool FrameLoop::step() {
  if (engine_.quitRequested() || stopRequested() || (frames_ >= 0 && frame_ >= frames_)) return false;
  pollEvents();
  const auto now = Clock::now();
  lookAtWatch(now);
  double elapsed = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  if (frame_ == 0 || elapsed <= 0) elapsed = frameSeconds_;
  if (engine_.frame(static_cast<float>(snappedToSteps(std::min(elapsed, kWindowMaxFrame))), true)) window_.present();
  ++frame_;
  return true;
}

}  // namespace astro
