// The monsters' test levels played headless by the game binary from their input timelines: the
// astronaut shoots a flyer coming level, and jumps a low fire line before shooting the spitter,
// reaching the portal without a hit; small shifts of the timing or the frame rate change nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/Assets.h"
#include "support/GameFixture.h"
#include "support/JogoHeadless.h"

TEST(FasesDosMonstros, theAstronautBeatsEachMonstersTestLevelAlongItsTimelineWithoutAHit) {
  for (const char* fase : {"inimigoSegue", "spawnAtackMonstro"}) {
    const std::filesystem::path mapa = astro::levelPath(std::string("test/") + fase + ".tmj");
    const std::filesystem::path rota = astro::levelPath(std::string("test/") + fase + ".txt");
    struct Variante {
      const char* nome;
      double atraso;
      int fps;
    };
    for (const Variante& v :
         {Variante{"as written", 0.0, 60}, Variante{"2 frames early", -2.0 / 60, 60},
          Variante{"2 frames late", 2.0 / 60, 60}, Variante{"at 50 fps", 0.0, 50}, Variante{"at 120 fps", 0.0, 120}}) {
      SCOPED_TRACE(std::string(fase) + ", " + v.nome);
      astro::test::TempDir pasta;
      const auto entrada = pasta.path() / "rota.txt";
      const auto estado = pasta.path() / "estado.json";
      std::ofstream(entrada) << astro::test::deslocada(rota, v.atraso);
      int codigo = -1;
      std::string log = astro::test::executa("--headless --data-dir " + pasta.path().string() + " --level " +
                                                 mapa.string() + " --input " + entrada.string() + " --fps " +
                                                 std::to_string(v.fps) + " --seconds 13 --state " + estado.string(),
                                             codigo);
      ASSERT_EQ(codigo, 0) << log;
      nlohmann::json s = nlohmann::json::parse(std::ifstream(estado));
      EXPECT_EQ(s["player"]["vidas"], 3) << "no hit";
      EXPECT_TRUE(s["player"]["passou"].get<bool>());
      EXPECT_TRUE(s["panels"]["panelWin"].get<bool>());
      EXPECT_FALSE(s.contains("inimigos")) << "the monster was shot and is gone: " << s["inimigos"];
    }
  }
}
