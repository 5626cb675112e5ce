// The headless test harness.
#include "support/GameFixture.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>

#include "common/controlesDoJogo.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Settings.h"

namespace astro::test {

// Gives each TestGame its own data folder, then drives the engine by hand. The constructor makes
// the folder, points the game at it and only then reloads the settings, so they are read from
// there. Since the engine is declared after the folder, it is destroyed before the folder is
// removed.
TempDir::TempDir() {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  std::string pattern = (base / "astronauta-test-XXXXXX").string();
  char* made = ec ? nullptr : ::mkdtemp(pattern.data());
  // Never fall back to another folder: the test would run in the player's own data folder.
  if (!made) throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
  path_ = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

TestGame::TestGame() {
  log::setConsole(false);
  setDataFolder(dataDir_.path().string());
  Settings::instance().reload();
  engine_.setHeadless(true);
  engine_.input().setControls(controles::tabela());  // the game's controls, as its set-up hands them over
}

TestGame::~TestGame() {
  Settings::instance().reload();
  setDataFolder("");
  log::setConsole(true);
}

void TestGame::stepFrames(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) engine_.frame(frameTime, false);
}

void TestGame::stepSeconds(double seconds, float frameTime) {
  // The nanosecond of slack keeps a rounding error in the summed time from costing an extra frame.
  // Unscaled time also advances at time scale 0, so the loop ends in a paused game.
  const double end = engine_.time().unscaledTime + seconds - 1e-9;
  while (engine_.time().unscaledTime < end) engine_.frame(frameTime, false);
}

void TestGame::loadScene(const std::string& name, Engine::SceneBuilder build) {
  engine_.registerScene(name, std::move(build));
  engine_.loadSceneNow(name);
}

}  // namespace astro::test
