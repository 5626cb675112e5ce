// The engine's clock: scaled frame time, time scale and the fixed physics step.
#pragma once

#include <cstdint>

namespace astro {

struct Time {
  /// Length of the fixed physics step, in seconds of scaled time.
  static constexpr float kFixedDeltaTime = 0.02f;
  /// Most fixed steps one frame may run; a longer frame drops the rest so the loop never spirals.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  float deltaTime = 0;           ///< scaled seconds of this frame (the fixed step inside fixedUpdate)
  float unscaledDeltaTime = 0;   ///< real seconds of this frame
  float timeScale = 1;           ///< 1 in play, 0 while paused
  double time = 0;               ///< scaled seconds since the run started
  double unscaledTime = 0;       ///< seconds since the run started, whatever the time scale
  std::uint64_t frameCount = 0;  ///< frames started so far; the current frame's number
  bool inFixedStep = false;      ///< true while fixedUpdate and the physics step run
  /// How far the clock has run past the last fixed step, as a share of a step (0 to 1): what
  /// drawing interpolates bodies by between their last two steps.
  float fixedStepFraction = 0;
};

}  // namespace astro
