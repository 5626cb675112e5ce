// The rules of a place on the maps of levels/test/regras/: limpa.tmj keeps them all, and each
// other map breaks the rule it is named after. Level 2's old soft lock (a star reachable only
// from a star plant) is the star-reachable map's fault.
#include <gtest/gtest.h>

#include <set>

#include "levelcheck/PlanoDasFases.h"
#include "levelcheck/verificaFase.h"
#include "platform/content/Assets.h"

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
