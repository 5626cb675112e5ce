// The test level of each plant, platform and secret room, played headless by the game binary
// from its route under levels/test/routes/: the astronaut gets where only the object takes it,
// unhurt, as written, two frames early and late, and at 50 fps.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/content/Assets.h"
#include "support/GameFixture.h"
#include "support/JogoHeadless.h"

namespace {

using astro::test::deslocada;
using astro::test::executa;

struct Fase {
  const char* nome;
  double segundos;  // how long the run lasts
  std::function<void(const nlohmann::json&)> confere;
  double meio = 0.0;  // a look at the state part way, when it tells something
  std::function<void(const nlohmann::json&)> confereNoMeio = {};
};

float num(const nlohmann::json& j) {
  return j.get<float>();
}

const Fase kFases[] = {
    {"plataforma", 9.0,
     [](const nlohmann::json& s) {
       // Across the trough on the far ledge (x 27..43, top 4), not on its floor (top 1).
       EXPECT_GT(num(s["player"]["x"]), 29.0f);
       EXPECT_NEAR(num(s["player"]["y"]), 4.75f, 0.05f);
     }},
    {"elevador", 9.0,
     [](const nlohmann::json& s) {
       EXPECT_GT(num(s["player"]["x"]), 18.0f) << "out under the shaft's wall";
       EXPECT_NEAR(num(s["player"]["y"]), 2.75f, 0.05f);
       const auto& lift = s["plataformas"][0];
       EXPECT_TRUE(lift["tocada"].get<bool>());
       EXPECT_NEAR(num(lift["y"]), 9.25f, 0.05f) << "climbed back up empty";
     },
     3.0,
     [](const nlohmann::json& s) {
       // Riding down: a free fall would be on the floor by now, at 29 u/s.
       EXPECT_LT(num(s["player"]["y"]), 9.0f);
       EXPECT_GT(num(s["player"]["y"]), 4.0f);
       EXPECT_GT(num(s["player"]["vy"]), -6.0f);
       EXPECT_LT(num(s["player"]["vy"]), -1.0f);
     }},
    {"pulaPlanta", 5.0,
     [](const nlohmann::json& s) {
       EXPECT_GT(num(s["player"]["x"]), 12.0f);
       EXPECT_NEAR(num(s["player"]["y"]), 7.75f, 0.05f) << "on the ledge 5 up";
     }},
    {"plantaComEstrelas", 7.0,
     [](const nlohmann::json& s) {
       EXPECT_GT(num(s["player"]["x"]), 23.0f) << "through the tunnel the plant filled";
       EXPECT_NEAR(num(s["player"]["y"]), 2.75f, 0.05f);
     }},
    {"salaSecreta", 8.0,
     [](const nlohmann::json& s) {
       EXPECT_EQ(s["level"]["estrelasPegas"], 1) << "the star inside the room";
       EXPECT_LT(num(s["player"]["x"]), 8.0f) << "and out again";
       const auto& sala = s["salasSecretas"]["salaSecreta"];
       EXPECT_FALSE(sala["revelada"].get<bool>());
       EXPECT_TRUE(sala["coberturaVisivel"].get<bool>());
       EXPECT_EQ(num(sala["alpha"]), 1.0f);
       EXPECT_EQ(num(sala["luzGlobal"]), 1.0f);
     },
     3.5,
     [](const nlohmann::json& s) {
       const auto& sala = s["salasSecretas"]["salaSecreta"];
       EXPECT_TRUE(sala["revelada"].get<bool>());
       EXPECT_FALSE(sala["coberturaVisivel"].get<bool>());
       EXPECT_FLOAT_EQ(num(sala["luzGlobal"]), 0.8f);
     }},
};

}  // namespace

TEST(FasesDosObjetos, eachObjectsTestLevelIsPlayedThroughFromItsRoute) {
  struct Variante {
    const char* nome;
    double atraso;
    int fps;
  };
  for (const Fase& f : kFases) {
    const auto mapa = astro::levelPath(std::string("test/") + f.nome + ".tmj");
    const auto rota = astro::levelPath(std::string("test/routes/") + f.nome + ".txt");
    ASSERT_TRUE(std::filesystem::exists(rota)) << rota;
    for (const Variante& v : {Variante{"as written", 0.0, 60}, Variante{"2 frames early", -2.0 / 60, 60},
                              Variante{"2 frames late", 2.0 / 60, 60}, Variante{"at 50 fps", 0.0, 50}}) {
      SCOPED_TRACE(std::string(f.nome) + ", " + v.nome);
      astro::test::TempDir pasta;
      const auto entrada = pasta.path() / "rota.txt";
      const auto estado = pasta.path() / "estado.json";
      std::ofstream(entrada) << deslocada(rota, v.atraso);
      auto joga = [&](double segundos) {
        int codigo = -1;
        std::string log = executa("--headless --data-dir " + pasta.path().string() + " --level " + mapa.string() +
                                      " --input " + entrada.string() + " --fps " + std::to_string(v.fps) +
                                      " --seconds " + std::to_string(segundos) + " --state " + estado.string(),
                                  codigo);
        EXPECT_EQ(codigo, 0) << log;
        nlohmann::json s = nlohmann::json::parse(std::ifstream(estado));
        EXPECT_EQ(s["player"]["vidas"], 3) << "unhurt";
        return s;
      };
      if (f.confereNoMeio) f.confereNoMeio(joga(f.meio));
      f.confere(joga(f.segundos));
    }
  }
}
