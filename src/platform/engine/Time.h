// The engine's clock: the game's own steps (60 a second of game time, whatever the display
// does), scaled time, time scale and the fixed physics step.
#pragma once

#include <cstdint>

namespace astro {

struct Time {
  /// Length of one game step, in unscaled seconds: update, sequences, timers, animators and the
  /// camera run once per step, so the game plays the same at any display rate.
  static constexpr double kStepSeconds = 1.0 / 60.0;
  /// Most game steps one drawn frame may run; a longer stall drops the rest so the loop never
  /// spirals (six steps are the window's longest frame, 0.1 s).
  static constexpr int kMaxStepsPerFrame = 8;
  /// Length of the fixed physics step, in seconds of scaled time.
  static constexpr float kFixedDeltaTime = 0.02f;
  /// Most fixed steps one frame may run; a longer frame drops the rest so the loop never spirals.
  static constexpr int kMaxFixedStepsPerFrame = 8;

  float deltaTime = 0;           ///< scaled seconds of this step (the fixed step inside fixedUpdate)
  float unscaledDeltaTime = 0;   ///< unscaled seconds of this step (kStepSeconds)
  float timeScale = 1;           ///< 1 in play, 0 while paused
  double time = 0;               ///< scaled seconds since the run started
  double unscaledTime = 0;       ///< game seconds since the run started, whatever the time scale
  std::uint64_t frameCount = 0;  ///< game steps started so far; the current step's number
  std::uint64_t drawnFrames = 0; ///< frames the display asked for so far (a window's or --fps's)
  bool inFixedStep = false;      ///< true while fixedUpdate and the physics step run
  /// How far the clock has run past the last fixed physics step, as a share of a step (0 to 1):
  /// what drawing interpolates bodies by between their last two steps.
  float fixedStepFraction = 0;
};

}  // namespace astro
