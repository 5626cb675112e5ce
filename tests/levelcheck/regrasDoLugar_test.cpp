// The rules of a place on the maps of levels/test/regras/: limpa.tmj keeps them all, and each
// other map breaks the rule it is named after. Level 2's old soft lock (a star reachable only
// from a star plant) is the star-reachable map's fault.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "levelcheck/PlanoDasFases.h"
#include "levelcheck/verificaFase.h"
#include "platform/content/Assets.h"
#include "support/GameFixture.h"

namespace {

const std::set<std::string> kRegrasDoLugar = {"star-reachable", "star-fire-clear", "star-hud-clear",  "no-flat-strip",
                                              "split-path",     "intro-safe",      "opening-distinct"};

// The plan with the rule maps' levels (1 and 5) held to every rule, level 5 bringing the flyer.
PlanoDasFases planoDosTestes() {
  std::string erro;
  auto plano = lePlanoDasFases(astro::levelPath("plano.json"), erro);
  EXPECT_TRUE(plano) << erro;
  (*plano)[1].alturaMin = 10;
  (*plano)[5].alturaMin = 18;
  (*plano)[5].introduz = "inimigoSegue";
  return *plano;
}

std::string doLugar(const std::vector<Achado>& achados) {
  std::string s;
  for (const auto& a : achados) {
    if (kRegrasDoLugar.count(a.regra)) s += a.onde + ": " + a.regra + ": " + a.texto + "\n";
  }
  return s;
}

std::filesystem::path mapa(const std::string& nome) {
  return astro::levelPath("test/regras/" + nome + ".tmj");
}

}  // namespace

TEST(RegrasDoLugar, theCleanMapKeepsEveryRuleAndEachRuleMapBreaksItsOwn) {
  const PlanoDasFases plano = planoDosTestes();
  const auto limpa = verificaFase(mapa("limpa"), &plano);
  EXPECT_EQ(doLugar(limpa), "");
  for (const auto& a : limpa) {
    EXPECT_TRUE(a.regra == "star-count" || a.regra == "helmet-count") << a.onde << ": " << a.regra << ": " << a.texto;
  }
  for (const char* regra :
       {"star-reachable", "star-fire-clear", "star-hud-clear", "no-flat-strip", "split-path", "intro-safe"}) {
    const auto achados = verificaFase(mapa(regra), &plano);
    SCOPED_TRACE(std::string(regra) + "\n" + doLugar(achados));
    bool achou = false;
    for (const auto& a : achados) achou |= a.regra == regra;
    EXPECT_TRUE(achou);
  }
}

TEST(RegrasDoLugar, aMapThatOpensLikeAnotherIsFoundAndOnlyThatOne) {
  const PlanoDasFases plano = planoDosTestes();
  std::vector<Abertura> aberturas(2);
  verificaFase(mapa("limpa"), &plano, &aberturas[0]);
  verificaFase(mapa("opening-distinct"), &plano, &aberturas[1]);
  ASSERT_EQ(aberturas[0].celulas.size(), static_cast<size_t>(kLarguraDaAbertura * kAlturaDaAbertura));
  const auto parecidas = aberturasParecidas(aberturas);
  ASSERT_EQ(parecidas.size(), 1u);
  EXPECT_EQ(parecidas[0].first, 1u);  // the later map is the one that repeats an opening
  EXPECT_EQ(parecidas[0].second.regra, "opening-distinct");
  // The same map given twice is not compared with itself.
  aberturas[1] = aberturas[0];
  EXPECT_TRUE(aberturasParecidas(aberturas).empty());

  // A map that predates the rules (no alturaMin in its plan row) keeps the older rules only.
  PlanoDasFases antigo = plano;
  antigo[5].alturaMin = 0;
  Abertura fora;
  EXPECT_EQ(doLugar(verificaFase(mapa("no-flat-strip"), &antigo, &fora)), "");
  EXPECT_TRUE(fora.celulas.empty());
}

namespace {

// A copy of a level in a folder of its own (named as the level, so the plan's row applies), its
// tileset found through a link; change edits the map's JSON first.
std::filesystem::path copiaDaFase(const std::filesystem::path& pasta, int nivel,
                                  const std::function<void(nlohmann::json&)>& change) {
  const std::string nome = "Fase_" + std::to_string(nivel) + ".tmj";
  std::ifstream in(astro::levelPath(nome));
  nlohmann::json mapa = nlohmann::json::parse(in);
  change(mapa);
  std::error_code ec;
  std::filesystem::create_directory_symlink(astro::levelPath("tilesets"), pasta / "tilesets", ec);
  std::ofstream(pasta / nome) << mapa.dump();
  return pasta / nome;
}

nlohmann::json& objeto(nlohmann::json& mapa, const std::string& nome) {
  for (auto& camada : mapa["layers"]) {
    if (!camada.contains("objects")) continue;
    for (auto& o : camada["objects"]) {
      if (o["name"] == nome || o["type"] == nome) return o;
    }
  }
  throw std::runtime_error("no object " + nome);
}

// Moves an object to world (x, y).
void move(nlohmann::json& mapa, const std::string& nome, double x, double y) {
  auto& o = objeto(mapa, nome);
  o["x"] = x * 64.0;
  o["y"] = (mapa["height"].get<double>() - y) * 64.0;
}

}  // namespace

TEST(RegrasDoLugar, theRebuiltLevelsPassAndACopyWithTheFaultEachRuleGuardsAgainstFails) {
  std::string erro;
  const auto plano = lePlanoDasFases(astro::levelPath("plano.json"), erro);
  ASSERT_TRUE(plano) << erro;
  for (int n : {1, 2}) {
    EXPECT_EQ(doLugar(verificaFase(astro::levelPath("Fase_" + std::to_string(n) + ".tmj"), &*plano)), "") << n;
  }
  struct Caso {
    int nivel;
    const char* regra;
    std::function<void(nlohmann::json&)> estraga;
  };
  const Caso casos[] = {
      // Level 2's old soft lock: the hill's star over a star plant, out of reach once it is shot.
      {2, "star-reachable",
       [](nlohmann::json& m) {
         move(m, "estrela2", 20, 20.5);
         auto planta = objeto(m, "planta1");
         planta["id"] = 900;
         planta["name"] = "degrau";
         planta["x"] = 20 * 64;
         for (auto& camada : m["layers"]) {
           if (camada.contains("objects")) camada["objects"].push_back(planta);
         }
       }},
      // A star high over the boulders of level 1, under the tutorial panel.
      {1, "star-hud-clear", [](nlohmann::json& m) { move(m, "estrela4", 93.3, 11.0); }},
      // Level 1 with its ground flattened past the lander: a corridor with nothing to climb.
      {1, "no-flat-strip",
       [](nlohmann::json& m) {
         for (auto& camada : m["layers"]) {
           if (camada["name"] != "chao") continue;
           const int w = camada["width"], h = camada["height"];
           for (int r = 0; r < h; ++r) {
             for (int c = 9; c < 139; ++c) camada["data"][static_cast<size_t>(r * w + c)] = r >= h - 6 ? 1 : 0;
           }
         }
         move(m, "portal", 135, 6);
       }},
  };
  for (const Caso& c : casos) {
    astro::test::TempDir pasta;
    const auto achados = verificaFase(copiaDaFase(pasta.path(), c.nivel, c.estraga), &*plano);
    SCOPED_TRACE(std::string(c.regra) + "\n" + doLugar(achados));
    bool achou = false;
    for (const auto& a : achados) achou |= a.regra == c.regra;
    EXPECT_TRUE(achou);
  }
}
