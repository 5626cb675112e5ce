// The headless test harness.
#include "support/GameFixture.h"

#include <cstdlib>
#include <random>

#include "platform/services/DataFolder.h"
#include "platform/services/Settings.h"

namespace astro::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "astronauta-test-XXXXXX").string();
  if (char* made = ::mkdtemp(pattern.data())) path_ = made;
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
  const double end = engine_.time().unscaledTime + seconds - 1e-9;
  while (engine_.time().unscaledTime < end) engine_.frame(frameTime, false);
}

void TestGame::loadScene(const std::string& name, Engine::SceneBuilder build) {
  engine_.registerScene(name, std::move(build));
  engine_.loadSceneNow(name);
}

}  // namespace astro::test
