// The headless test harness: an engine with a scene built in code, frames stepped at a fixed
// frame time, input fed by name, log lines captured, and a temporary data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace astro::test {

/// A temporary folder removed with its contents when it goes. When none can be made it throws,
/// so the test fails instead of running in the player's own data folder.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// One headless game: use it inside a test, or through GameTest below.
class TestGame {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  TestGame();
  ~TestGame();

  Engine& engine() { return engine_; }
  Scene& scene() { return engine_.scene(); }
  Input& input() { return engine_.input(); }
  LogCapture& log() { return log_; }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  void stepFrames(int frames, float frameTime = kFrameTime);
  /// Steps whole frames until at least this much unscaled time has passed.
  void stepSeconds(double seconds, float frameTime = kFrameTime);
  void setTimeScale(float scale) { engine_.setTimeScale(scale); }

  /// Scripted input, as an --input timeline gives it.
  void hold(const std::string& name, float value = 1.0f) { input().setAxis(Input::Source::Script, name, value); }
  void release(const std::string& name) { input().setAxis(Input::Source::Script, name, 0.0f); }
  void press(const std::string& name) { input().pressButton(Input::Source::Script, name); }
  void key(const std::string& name) { input().pressKey(name); }

  /// Registers a scene built by code and loads it at once.
  void loadScene(const std::string& name, Engine::SceneBuilder build);

 private:
  TempDir dataDir_;
  LogCapture log_;
  Engine engine_;
};

/// GoogleTest fixture around a TestGame.
class GameTest : public ::testing::Test {
 protected:
  TestGame game;
};

}  // namespace astro::test
