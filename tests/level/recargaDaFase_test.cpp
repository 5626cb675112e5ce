// The level designer's live reload: `--level F.tmj --watch` in a window shows a map's load fault
// on screen instead of quitting, and loads the level as soon as the map is saved again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/content/Assets.h"
#include "support/GameFixture.h"

namespace {

// Runs the game's own binary as a child process, with SDL's dummy video and sound drivers, and
// judges it by its exit code, its log and its state file. The call blocks until the child ends, so
// the reload test runs it on a second thread while the first one watches the log and replaces the
// map. The second test needs no thread, since its map stays faulty. A child that does not exit
// normally gives -1, which no test expects.
int executa(const std::string& argumentos) {
  int status = std::system(("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(ASTRO_BINARY) + " " +
                            argumentos + " >/dev/null 2>&1")
                               .c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, so the log can be polled before the game has
// created it.
std::string le(const std::filesystem::path& arquivo) {
  std::ifstream in(arquivo);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(RecargaDaFase, aBrokenMapShowsItsFaultAndTheLevelLoadsOnceTheMapIsSavedAgain) {
  astro::test::TempDir pasta;
  // The real level copied in later has its tilesets beside it this way. Without options, copy
  // takes the files directly in the folder and no subfolders.
  std::filesystem::copy(astro::levelPath("tilesets"), pasta.path() / "tilesets");
  const auto mapa = pasta.path() / "F.tmj";
  const auto log = pasta.path() / "log.txt";
  const auto estado = pasta.path() / "estado.json";
  // The closing brace is left out, so the text is not valid JSON.
  std::ofstream(mapa) << "{\"type\": \"map\"";

  std::thread jogo([&] {
    // The frame limit ends the child, and with it the thread; both the fault and the reload must
    // come within these 360 frames.
    executa("--level " + mapa.string() + " --watch --frames 360 --log " + log.string() + " --state " + estado.string());
  });
  // Saved again once the fault is on screen.
  for (int i = 0; i < 400 && le(log).find("FASE NÃO CARREGADA") == std::string::npos; ++i) {
    // Waits at most 400 * 50 ms = 20 s for the fault.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // An EXPECT and not an ASSERT: returning from the test here would destroy a thread not yet
  // joined, and that ends the whole test program.
  EXPECT_NE(le(log).find("FASE NÃO CARREGADA " + mapa.string()), std::string::npos) << le(log);
  std::filesystem::copy_file(astro::levelPath("Fase_1.tmj"), mapa, std::filesystem::copy_options::overwrite_existing);
  // The child has ended after this, so the log and the state file are read in their final form.
  jogo.join();

  EXPECT_NE(le(log).find("LEVEL SAVED, RELOADING " + mapa.string()), std::string::npos) << le(log);
  const auto s = nlohmann::json::parse(le(estado));
  EXPECT_EQ(s["scene"], "Fase_1") << "the same window plays the level";
  EXPECT_TRUE(s.contains("player"));
}

TEST(RecargaDaFase, theFaultStaysOnScreenAndWatchingNeedsALevelAndAWindow) {
  astro::test::TempDir pasta;
  const auto mapa = pasta.path() / "F.tmj";
  const auto estado = pasta.path() / "estado.json";
  std::ofstream(mapa) << R"({"type": "map", "width": 2, "height": 2, "tilewidth": 64, "tileheight": 64,
                             "orientation": "orthogonal", "layers": [], "tilesets": [],
                             "properties": [{"name": "nivel", "type": "int", "value": 15}]})";
  EXPECT_EQ(executa("--level " + mapa.string() + " --watch --frames 3 --state " + estado.string()), 0);
  const auto s = nlohmann::json::parse(le(estado));
  EXPECT_EQ(s["scene"], "LoadError");
  EXPECT_NE(s["labels"]["loadError"].get<std::string>().find("levels are numbered 1 to 14"), std::string::npos)
      << s["labels"];
  EXPECT_EQ(executa("--level " + mapa.string() + " --frames 3"), 2) << "without --watch the fault ends the run";
  // The map is still the faulty one, but the first run shows that the fault under --watch exits
  // with 0; the 2 here comes from --headless.
  EXPECT_EQ(executa("--level " + mapa.string() + " --watch --headless"), 2);
  EXPECT_EQ(executa("--watch --frames 3"), 2);
}
