// --trace: a line per physics step with the astronaut's place, which follows its fall and run.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/content/Assets.h"
#include "support/GameFixture.h"

// Runs the real binary as a child process and judges it by the file it writes and its exit status.
TEST(RastroDoPlayer, theTraceHasALinePerPhysicsStepFollowingTheAstronaut) {
  astro::test::TempDir pasta;
  const auto rota = pasta.path() / "rota.txt";
  const auto rastro = pasta.path() / "rastro.txt";
  // The unnamed stream is closed at the end of this statement, so the script is whole on disk
  // before the game opens it. Press and release both fall inside the 2 s run.
  std::ofstream(rota) << "0.5 hold Horizontal 1\n1.5 release Horizontal\n";
  const std::string cmd = std::string(ASTRO_BINARY) + " --headless --data-dir " + pasta.path().string() + " --level " +
                          astro::levelPath("test/basico.tmj").string() + " --input " + rota.string() +
                          " --seconds 2 --trace " + rastro.string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(rastro);
  std::string linha;
  std::getline(in, linha);
  // rfind with position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(linha.rfind("# time x y", 0), 0u) << linha;
  std::vector<std::array<double, 3>> linhas;
  while (std::getline(in, linha)) {
    std::istringstream campos(linha);
    std::array<double, 3> v{};
    ASSERT_TRUE(campos >> v[0] >> v[1] >> v[2]) << linha;
    linhas.push_back(v);
  }
  // 2 s of 0.02-s steps, less the first frame's.
  EXPECT_NEAR(static_cast<double>(linhas.size()), 100.0, 3.0);
  // Equal neighbouring times are allowed; only a step back in time fails.
  for (size_t i = 1; i < linhas.size(); ++i) EXPECT_GE(linhas[i][0], linhas[i - 1][0]);
  // Held right for a second at 5.5 u/s.
  EXPECT_NEAR(linhas.back()[1] - linhas.front()[1], 5.5, 0.3);

  const std::string semArquivo = std::string(ASTRO_BINARY) + " --headless --level " +
                                 astro::levelPath("test/basico.tmj").string() +
                                 " --frames 2 --trace /nonexistent/dir/rastro.txt >/dev/null 2>&1";
  // system returns a wait status, not the exit code, hence WEXITSTATUS. An unopenable trace path
  // must end the game with code 2.
  const int status = std::system(semArquivo.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}
