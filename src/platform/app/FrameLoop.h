// The windowed run, one frame at a time: the window's events, a watched level's reload, the
// engine's frame and the present. The desktop calls step() in a while loop with a FramePacer;
// a browser calls it from its animation frame.
#pragma once

#include <chrono>

namespace astro {

class Engine;
class GameWindow;
class LevelWatch;
struct RunOptions;

class FrameLoop {
 public:
  /// frames < 0 runs until a quit. frameSeconds is the display's period, the first frame's length.
  /// The game runs its own steps in the real time that passes (Engine::frame), so a recording
  /// made at any display rate replays the same headless.
  FrameLoop(Engine& engine, GameWindow& window, const RunOptions& options, long frames, double frameSeconds,
            LevelWatch* watch);

  /// Runs one frame and presents it when it drew (a display faster than the game's steps draws
  /// only the frames that have something new); false, without a frame, once the run is over.
  bool step();
  long frame() const { return frame_; }

 private:
  using Clock = std::chrono::steady_clock;
  void pollEvents();
  void lookAtWatch(Clock::time_point now);

  Engine& engine_;
  GameWindow& window_;
  const RunOptions& options_;
  long frames_;
  double frameSeconds_;
  LevelWatch* watch_;
  Clock::time_point last_;
  Clock::time_point lastLook_;
  long frame_ = 0;
};

}  // namespace astro
