// Every level with a route file is played headless by the game binary along its route: the
// level is passed with every star and every helmet, the progress file then holds the level's
// record with all its stars and the next level's, and small shifts of the timing or the frame
// rate change nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/content/Assets.h"
#include "support/GameFixture.h"
#include "support/JogoHeadless.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSobSanitizador = true;
#else
constexpr bool kSobSanitizador = false;
#endif

using astro::test::deslocada;
using astro::test::executa;

int conta(const nlohmann::json& camadas, const std::string& classe) {
  int n = 0;
  for (const auto& camada : camadas) {
    if (camada.contains("layers")) n += conta(camada["layers"], classe);
    for (const auto& o : camada.value("objects", nlohmann::json::array())) {
      if (o.value("type", o.value("class", std::string())) == classe) ++n;
    }
  }
  return n;
}

}  // namespace

TEST(RotasDasFases, everyRouteWinsItsLevelWithEveryStarAndHelmetAndSavesBothRecords) {
  constexpr int kUltimaFase = 14;
  int jogadas = 0;
  for (int n = 1; n <= kUltimaFase; ++n) {
    const std::filesystem::path mapa = astro::levelPath("Fase_" + std::to_string(n) + ".tmj");
    const std::filesystem::path rota = astro::levelPath("routes/Fase_" + std::to_string(n) + ".txt");
    if (!std::filesystem::exists(rota)) continue;
    ASSERT_TRUE(std::filesystem::exists(mapa)) << rota << " has no level";
    nlohmann::json tmj = nlohmann::json::parse(std::ifstream(mapa));
    const int estrelas = conta(tmj["layers"], "estrela");
    const int capacetes = conta(tmj["layers"], "capacete");

    struct Variante {
      const char* nome;
      double atraso;
      int fps;
    };
    const Variante variantes[] = {{"as written", 0.0, 60},
                                  {"2 frames early", -2.0 / 60, 60},
                                  {"2 frames late", 2.0 / 60, 60},
                                  {"at 50 fps", 0.0, 50},
                                  {"at 120 fps", 0.0, 120}};
    // Under the sanitizers each run is some twenty times slower: the route as written is what they
    // look at, and the shifted variants are played by the release build here and by tools/routes.py.
    const size_t quantas = kSobSanitizador ? 1 : std::size(variantes);
    for (size_t i = 0; i < quantas; ++i) {
      const Variante& v = variantes[i];
      SCOPED_TRACE("Fase_" + std::to_string(n) + ", " + v.nome);
      astro::test::TempDir pasta;
      const auto progresso = pasta.path() / "fases.gd";
      const auto entrada = pasta.path() / "rota.txt";
      const auto estado = pasta.path() / "estado.json";
      std::ofstream(entrada) << deslocada(rota, v.atraso);
      int codigo = -1;
      // As the level selector leaves the file when it opens this level.
      executa("progress save " + progresso.string() + " " + std::to_string(n) + " 1 0 1", codigo);
      ASSERT_EQ(codigo, 0);
      std::string log =
          executa("--headless --data-dir " + pasta.path().string() + " --level " + mapa.string() + " --input " +
                      entrada.string() + " --fps " + std::to_string(v.fps) + " --state " + estado.string(),
                  codigo);
      ASSERT_EQ(codigo, 0) << log;
      nlohmann::json s = nlohmann::json::parse(std::ifstream(estado));
      EXPECT_TRUE(s["player"]["passou"].get<bool>());
      EXPECT_TRUE(s["panels"]["panelWin"].get<bool>());
      EXPECT_EQ(s["level"]["estrelasNaFase"], estrelas);
      EXPECT_EQ(s["level"]["estrelasPegas"], estrelas);
      EXPECT_EQ(s["player"]["vidas"], 3 + capacetes) << "every helmet and no hit";

      std::string registros = executa("progress show " + progresso.string(), codigo);
      std::string esperado =
          std::to_string(n) + " " + std::to_string(estrelas) + " " + std::to_string(estrelas) + " 1\n";
      if (n < kUltimaFase) esperado += std::to_string(n + 1) + " 1 0 1\n";
      EXPECT_EQ(registros, esperado);
    }
    ++jogadas;
  }
  EXPECT_GE(jogadas, 1) << "no level has a route yet";
}

// The accessibility settings change only what is drawn and how the view moves: a route plays to
// the same end, object for object, with all of them on.
TEST(RotasDasFases, theAccessibilitySettingsLeaveEveryLevelPlayingTheSame) {
  // Level 1 has monsters and a fall; level 3 adds fire-spitters and moving platforms.
  for (int n : {1, 3}) {
    const std::filesystem::path mapa = astro::levelPath("Fase_" + std::to_string(n) + ".tmj");
    const std::filesystem::path rota = astro::levelPath("routes/Fase_" + std::to_string(n) + ".txt");
    if (!std::filesystem::exists(rota)) continue;
    SCOPED_TRACE("Fase_" + std::to_string(n));
    nlohmann::json fins[2];
    for (int ligado = 0; ligado < 2; ++ligado) {
      astro::test::TempDir pasta;
      if (ligado)
        std::ofstream(pasta.path() / "settings.json") << R"({"menosFlashes": 1, "menosTremor": 1, "textoGrande": 1})";
      const auto estado = pasta.path() / "estado.json";
      int codigo = -1;
      std::string log = executa("--headless --data-dir " + pasta.path().string() + " --level " + mapa.string() +
                                    " --input " + rota.string() + " --state " + estado.string(),
                                codigo);
      ASSERT_EQ(codigo, 0) << log;
      fins[ligado] = nlohmann::json::parse(std::ifstream(estado));
      fins[ligado].erase("settings");
      fins[ligado].erase("camera");  // the eased view may still be gliding in
    }
    EXPECT_EQ(fins[1], fins[0]);
  }
}

// A portrait phone and a 4 : 3 tablet show a taller view of the same width or more: level 1's
// route still wins with every star and no hit.
TEST(RotasDasFases, theFirstRouteWinsInAPortraitAndASquarerWindow) {
  const std::filesystem::path mapa = astro::levelPath("Fase_1.tmj");
  const std::filesystem::path rota = astro::levelPath("routes/Fase_1.txt");
  for (const char* janela : {"720x1280", "1024x768"}) {
    SCOPED_TRACE(janela);
    astro::test::TempDir pasta;
    const auto estado = pasta.path() / "estado.json";
    int codigo = -1;
    std::string log = executa("--headless --data-dir " + pasta.path().string() + " --size " + janela + " --level " +
                                  mapa.string() + " --input " + rota.string() + " --state " + estado.string(),
                              codigo);
    ASSERT_EQ(codigo, 0) << log;
    nlohmann::json s = nlohmann::json::parse(std::ifstream(estado));
    EXPECT_TRUE(s["player"]["passou"].get<bool>());
    EXPECT_TRUE(s["panels"]["panelWin"].get<bool>());
    EXPECT_EQ(s["level"]["estrelasPegas"], s["level"]["estrelasNaFase"]);
    EXPECT_EQ(s["player"]["vidas"], 4) << "the helmet and no hit";
  }
}
