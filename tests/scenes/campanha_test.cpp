// The whole campaign as a player plays it, in one run of the game: from a fresh data folder, the
// main menu, play, then every level in turn along its route (levels/routes/Fase_N.txt), each one
// left through the victory panel's next-level button, to the thanks screen. A second campaign
// over a finished game wins every level again without a single star and shows that the progress
// file keeps the latest win, not the best, and that the star totals add up after every win.
//
// The levels played are the consecutive ones from level 1 that have a map and a route, so the
// campaign grows as levels land. Once all fourteen maps exist every one needs its route, and the
// first campaign must end with the plan's 140 stars, 100 % on the thanks screen, every level
// unlocked and every achievement the plan makes reachable.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "flow/ConfiguracaoPlayGames.h"
#include "i18n/I18n.h"
#include "level/cenaManager.h"
#include "platform/app/HeadlessRun.h"
#include "platform/content/Assets.h"
#include "platform/engine/App.h"
#include "platform/engine/Pressable.h"
#include "platform/input/InputTimeline.h"
#include "platform/services/GamesService.h"
#include "platform/services/System.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiState.h"
#include "player/astronautaControle.h"
#include "progress/SaveLoad.h"
#include "scenes/Cenas.h"
#include "screens/LevelSelector.h"
#include "screens/agradecimentos.h"
#include "support/GameFixture.h"
#include "support/JogoHeadless.h"

namespace {

constexpr int kFases = LevelSelector::numberOfLevels;
/// The "level" of the achievements that the thanks screen reports, after the last level.
constexpr int kAgradecimentos = kFases + 1;

/// One row of levels/plano.json, the level plan's table that the route runner reads too.
struct Plano {
  int estrelas = 0;
  int capacetes = 0;
  double par = 0;
};

std::map<int, Plano> lePlano() {
  std::map<int, Plano> plano;
  std::ifstream in(astro::levelPath("plano.json"));
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("fases")) return plano;
  for (const auto& f : j["fases"]) {
    plano[f.at("nivel").get<int>()] = {f.at("estrelas").get<int>(), f.at("capacetes").get<int>(),
                                       f.at("par").get<double>()};
  }
  return plano;
}

std::filesystem::path mapaDe(int n) {
  return astro::levelPath("Fase_" + std::to_string(n) + ".tmj");
}
std::filesystem::path rotaDe(int n) {
  return astro::levelPath("routes/Fase_" + std::to_string(n) + ".txt");
}

/// How many levels from level 1 on have both a map and a route, one after the other.
int fasesEmSequencia() {
  int n = 0;
  while (n < kFases && std::filesystem::exists(mapaDe(n + 1)) && std::filesystem::exists(rotaDe(n + 1))) ++n;
  return n;
}

bool todosOsMapasExistem() {
  for (int n = 1; n <= kFases; ++n) {
    if (!std::filesystem::exists(mapaDe(n))) return false;
  }
  return true;
}

/// The selector after every star of levels 1 to `fases` was taken: those at 100 %, the next one
/// unlocked at 0 %, the rest locked.
std::vector<std::string> iconesDeUmaCampanhaCompleta(int fases) {
  std::vector<std::string> icones;
  for (int n = 1; n <= kFases; ++n) {
    icones.push_back(n <= fases ? std::to_string(n) + " 100%" : n == fases + 1 ? std::to_string(n) + " 0%" : "locked");
  }
  return icones;
}

/// Each achievement with the level of the plan whose route first earns it.
struct Conquista {
  const std::string* id;
  int fase;
  const char* como;
};
using C = ConfiguracaoPlayGames;
const Conquista kConquistas[] = {
    {&C::achievementPassTheFirstLevel, 1, "level 1 won"},
    {&C::achievementTheCollector, 1, "a level won with all its stars"},
    {&C::achievementMonsterUnter, 1, "walker A shot"},
    {&C::achievementPlantsInThePath, 2, "the star plant filling the first tunnel shot"},
    {&C::achievementHiddenPlace, 3, "the first secret room entered"},
    {&C::achievementFlyMonster, 5, "the first flyer shot in the hangar"},
    {&C::achievementShooterAlien, 6, "the spitter at the end of the corridor shot"},
    {&C::achievement50Stars, 6, "50 stars in all, the plan's full collector at level 6"},
    {&C::achievement100Stars, 11, "100 stars in all, the plan's full collector at level 11"},
    {&C::achievementFinish, kAgradecimentos, "the thanks screen opened"},
    {&C::achievementAllStars, kAgradecimentos, "the thanks screen at 100 %"},
};
// The star totals report exactly when the plan's stars add up to them, never a level early.
bool dasEstrelas(const Conquista& c) {
  return c.id == &C::achievement50Stars || c.id == &C::achievement100Stars;
}

/// floor(taken / placed × 100) in single precision, as the selector and the thanks screen show it.
int percentual(int pegas, int total) {
  return total == 0 ? 0 : static_cast<int>(std::floor(static_cast<float>(pegas) / static_cast<float>(total) * 100.0f));
}

class Campanha : public ::testing::Test {
 protected:
  Campanha() {
    Kovani::I18n::reset();
    SaveLoad::Reinicia();
    astro::setDeviceLanguageOverride("en-US");
    astro::setOpenUrlsForReal(false);
    astro::LocalGamesService::setSignInOutcome("SUCCESS");
    astro::GamesService::setActive(nullptr);  // the local service, keeping its profile in the data folder
    astro::registerUiStateSections();
    registraCenas(game.engine());
    // The route of the level being played, in the run's own time, as --input plays a timeline.
    game.engine().setBeforeFrame([this](astro::Engine& e) {
      if (rota) astro::applyTimeline(e, *rota);
    });
  }
  ~Campanha() override {
    game.engine().setBeforeFrame({});
    astro::setDeviceLanguageOverride("");
    SaveLoad::Reinicia();
    Kovani::I18n::reset();
  }

  double agora() { return game.engine().time().unscaledTime; }

  /// Steps frames until the scene `cena` has been loaded (its first frame not run yet).
  bool esperaCena(const std::string& cena, double segundos = 2.0) {
    const double fim = agora() + segundos;
    while (game.scene().name() != cena && agora() < fim) game.stepFrames(1);
    return game.scene().name() == cena;
  }

  /// Presses the shown button with this object name, as a timeline's click does.
  bool clica(const std::string& nome) {
    for (const auto& o : game.scene().objects()) {
      if (!o->activeInHierarchy() || o->name != nome) continue;
      for (const auto& c : o->components()) {
        if (auto* p = dynamic_cast<astro::Pressable*>(c.get()); p && p->pressByScript()) return true;
      }
    }
    return false;
  }

  /// The main menu of a new run, and its play button once the menu shows it.
  void jogaDoMenu(const std::string& cenaSeguinte) {
    ASSERT_TRUE(game.engine().loadSceneNow(kPrimeiraCena));
    game.stepSeconds(1.0);
    ASSERT_TRUE(clica("btnJogar"));
    ASSERT_TRUE(esperaCena(cenaSeguinte)) << "play led to " << game.scene().name();
  }

  cenaManager& manager() {
    astro::GameObject* o = game.scene().findWithTag(cenaManager::kTag);
    if (!o) throw std::runtime_error(game.scene().name() + " has no level manager");
    return *o->getComponent<cenaManager>();
  }

  /// Plays the level just loaded along its route, from the level's first frame, until the
  /// victory panel has been up for half a second (within the plan's par). With `semEstrelas` the
  /// stars are taken away once the level has counted them, so the route wins with none.
  void jogaFase(int n, const Plano& p, bool semEstrelas) {
    std::string erro;
    rota = astro::InputTimeline::parse(astro::test::deslocada(rotaDe(n), agora()), rotaDe(n).string(), erro);
    ASSERT_TRUE(rota) << erro;
    const double inicio = agora();
    game.stepFrames(1);  // the level starts: its manager counts the stars
    if (semEstrelas) {
      for (astro::GameObject* e : game.scene().findAllWithTag("star")) e->destroy();
    }
    cenaManager& m = manager();
    while (!m.panelWin->activeSelf() && agora() - inicio < p.par) game.stepFrames(1);
    ASSERT_TRUE(m.panelWin->activeSelf()) << "Fase_" << n << " not won within its par of " << p.par << " s";
    game.stepSeconds(0.5);
    // Nothing of this route reaches the next level: its events end, its fingers lift.
    rota.reset();
    for (const char* nome : {"Horizontal", "Jump", "Fire1"}) game.release(nome);
    EXPECT_EQ(m.estrelasNaFase, p.estrelas) << "Fase_" << n << ": stars in the level against the plan";
    EXPECT_EQ(m.estrelasPegas, semEstrelas ? 0 : p.estrelas) << "Fase_" << n;
    if (!semEstrelas) {
      EXPECT_EQ(m.astronautaControle->vidas, 3 + p.capacetes) << "Fase_" << n << ": every helmet and no hit";
    }
  }

  /// Leaves the won level n by its next-level button: to level n + 1, or after the last level to
  /// the thanks screen. Past the last level that has a map the move is refused.
  void proximoNivel(int n) {
    ASSERT_TRUE(clica("proximoNivel")) << "Fase_" << n;
    const std::string seguinte = n == kFases ? "Thanks" : "Fase_" + std::to_string(n + 1);
    if (n == kFases || std::filesystem::exists(mapaDe(n + 1))) {
      ASSERT_TRUE(esperaCena(seguinte)) << "Fase_" << n << "'s next-level button led to " << game.scene().name();
    } else {
      game.stepSeconds(1.0);
      EXPECT_EQ(game.scene().name(), "Fase_" + std::to_string(n)) << "no map for the next level yet";
      EXPECT_TRUE(game.log().contains("TROCA DE CENA RECUSADA: A CENA \"" + seguinte + "\" NAO EXISTE"));
    }
  }

  /// The ids of the achievements the games service holds as complete.
  std::set<std::string> conquistas() {
    std::set<std::string> ids;
    for (const auto& a : astro::LocalGamesService::instance().achievements()) {
      if (a.unlocked) ids.insert(a.id);
    }
    return ids;
  }

  /// The last score posted to the star leaderboard, as the games service keeps them in order.
  std::optional<std::int64_t> ultimoRanking() {
    std::ifstream in(game.dataDir() / "games.json");
    const nlohmann::json perfil = nlohmann::json::parse(in, nullptr, false);
    if (!perfil.is_object()) return std::nullopt;
    const nlohmann::json quadro =
        perfil.value("leaderboards", nlohmann::json::object()).value(C::leaderboardStars, nlohmann::json::array());
    if (!quadro.is_array() || quadro.empty() || !quadro.back().is_object()) return std::nullopt;
    return quadro.back().value("score", std::int64_t{-1});
  }

  /// The records of the progress file as `astronauta progress show` prints them, one line per
  /// level, in level order (the file's order means nothing to the game).
  std::vector<std::string> progressoMostrado() {
    int codigo = -1;
    std::istringstream saida(astro::test::executa("progress show " + (game.dataDir() / "fases.gd").string(), codigo));
    EXPECT_EQ(codigo, 0) << saida.str();
    std::vector<std::pair<int, std::string>> linhas;
    for (std::string linha; std::getline(saida, linha);) linhas.emplace_back(std::atoi(linha.c_str()), linha);
    std::sort(linhas.begin(), linhas.end());
    std::vector<std::string> registros;
    for (auto& [fase, linha] : linhas) registros.push_back(linha);
    return registros;
  }

  /// Each level's icon on the selector, in level order: its number and share, or "locked".
  std::vector<std::string> iconesDoSeletor() {
    std::vector<std::string> icones;
    const nlohmann::json estado = astro::App::stateOf(game.engine());
    for (const auto& i : estado.value("selector", nlohmann::json::object()).value("icons", nlohmann::json::array())) {
      const auto& textos = i["texts"];
      icones.push_back(textos.size() >= 2 ? textos[0].get<std::string>() + " " + textos[1].get<std::string>()
                                          : "locked");
    }
    return icones;
  }

  /// The thanks screen's share of stars, and that its label tells it.
  int percentualAgradecimentos() {
    game.stepFrames(2);
    auto* tela = game.scene().findObjectOfType<agradecimentos>();
    if (!tela) return -1;
    EXPECT_EQ(tela->tTotalEstrelas->text(),
              Kovani::I18n::instance().translate("AGRADECIMENTOS_ESTRELAS{0}", {tela->percentual()}));
    return tela->percentual();
  }

  astro::test::TestGame game;
  std::optional<astro::InputTimeline> rota;
  const std::map<int, Plano> plano = lePlano();
};

TEST_F(Campanha, fromAFreshGameEveryLevelInTurnByItsRouteAndTheNextLevelButtonToTheThanksScreen) {
  int total = 0;
  for (const auto& [n, p] : plano) total += p.estrelas;
  ASSERT_EQ(plano.size(), static_cast<size_t>(kFases));
  ASSERT_EQ(total, 140) << "the plan's stars";

  const int fases = fasesEmSequencia();
  if (todosOsMapasExistem()) {
    ASSERT_EQ(fases, kFases) << "every level needs its route: Fase_" << fases + 1 << " has none";
  }
  ASSERT_GE(fases, 1) << "level 1 has no map or no route";
  const auto inicio = std::chrono::steady_clock::now();

  jogaDoMenu("Fase_1");
  int pegas = 0;
  for (int n = 1; n <= fases; ++n) {
    SCOPED_TRACE("Fase_" + std::to_string(n));
    const Plano& p = plano.at(n);
    jogaFase(n, p, false);
    if (HasFatalFailure()) return;
    pegas += p.estrelas;
    EXPECT_EQ(ultimoRanking(), pegas) << "the star total posted after the win";
    const auto feitas = conquistas();
    for (const Conquista& c : kConquistas) {
      if (c.fase <= n) {
        EXPECT_TRUE(feitas.count(*c.id)) << *c.id << " (" << c.como << ") not reported by Fase_" << n;
      } else if (dasEstrelas(c)) {
        EXPECT_FALSE(feitas.count(*c.id)) << *c.id << " (" << c.como << ") reported early";
      }
    }
    proximoNivel(n);
    if (HasFatalFailure()) return;
  }
  if (fases < kFases) {
    ASSERT_TRUE(game.engine().loadSceneNow("Thanks"));  // the way there is not built yet
  }
  ASSERT_EQ(game.scene().name(), "Thanks");

  // Every level won with all its stars; the one after the last played is unlocked, not won.
  std::vector<std::string> esperado;
  for (int n = 1; n <= fases; ++n)
    esperado.push_back(fmt::format("{} {} {} 1", n, plano.at(n).estrelas, plano.at(n).estrelas));
  if (fases < kFases) esperado.push_back(fmt::format("{} 1 0 1", fases + 1));
  EXPECT_EQ(progressoMostrado(), esperado);
  const int percentualEsperado = percentual(pegas, pegas + (fases < kFases ? 1 : 0));
  EXPECT_EQ(percentualAgradecimentos(), percentualEsperado);
  EXPECT_EQ(game.log().count("LIBERANDO PROXIMA FASE"), std::min(fases, kFases - 1));
  EXPECT_EQ(game.log().count("PROXIMA FASE JA LIBERADA"), 0);

  std::set<std::string> esperadas;
  for (const Conquista& c : kConquistas) {
    if (c.fase <= fases || (c.id == &C::achievementFinish) ||
        (c.id == &C::achievementAllStars && percentualEsperado == 100)) {
      esperadas.insert(*c.id);
    }
  }
  const auto feitas = conquistas();
  for (const auto& id : esperadas) EXPECT_TRUE(feitas.count(id)) << id << " not reported";
  EXPECT_FALSE(feitas.count(C::achievement1kStars)) << "1000 stars cannot be reached with the plan's 140";
  if (fases == kFases) {
    EXPECT_EQ(pegas, 140);
    EXPECT_EQ(percentualEsperado, 100);
    EXPECT_EQ(feitas, esperadas) << "the eleven achievements the plan makes reachable, and no other";
  }

  // Back from the thanks screen, play shows the selector with every level played at its share.
  game.key("Escape");
  ASSERT_TRUE(esperaCena("MainMenu"));
  game.stepSeconds(1.0);
  ASSERT_TRUE(clica("btnJogar"));
  ASSERT_TRUE(esperaCena("Fases"));
  game.stepSeconds(1.0);
  EXPECT_EQ(game.scene().name(), "Fases") << "with records of several levels the selector stays";
  EXPECT_EQ(iconesDoSeletor(), iconesDeUmaCampanhaCompleta(fases));
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  std::printf("campaign: levels 1 to %d, %d stars, %.1f s of play in %.1f s\n", fases, pegas, agora(), segundos);
}

// The second campaign starts where a full one ends (the progress file written by the progress
// tool) and plays every level again by its route with its stars taken away once the level has
// counted them: a win with the fewest stars there can be, none. Each win must replace the level's
// full record by the empty one (the latest win, not the best), leave the next level's record as
// it is, and post the total over all records: the levels still full plus the ones won empty.
TEST_F(Campanha, overAFinishedGameEveryLevelWonWithoutAStarKeepsTheLatestWinAndTheTotalsAddUp) {
  const int fases = fasesEmSequencia();
  if (todosOsMapasExistem()) {
    ASSERT_EQ(fases, kFases) << "every level needs its route: Fase_" << fases + 1 << " has none";
  }
  ASSERT_GE(fases, 1) << "level 1 has no map or no route";
  const std::string arquivo = (game.dataDir() / "fases.gd").string();
  int pegas = 0;
  for (int n = 1; n <= std::min(fases + 1, kFases); ++n) {
    const int estrelas = n <= fases ? plano.at(n).estrelas : 1;
    const int tomadas = n <= fases ? estrelas : 0;
    int codigo = -1;
    const std::string saida =
        astro::test::executa(fmt::format("progress save {} {} {} {} 1", arquivo, n, estrelas, tomadas), codigo);
    ASSERT_EQ(codigo, 0) << saida;
    pegas += tomadas;
  }

  jogaDoMenu("Fases");
  game.stepSeconds(1.0);
  ASSERT_EQ(game.scene().name(), "Fases") << "with records of several levels the selector stays";
  EXPECT_EQ(iconesDoSeletor(), iconesDeUmaCampanhaCompleta(fases));
  ASSERT_TRUE(clica("Level 1")) << "level 1's icon, the first of the first page";
  ASSERT_TRUE(esperaCena("Fase_1"));

  bool relata50 = false;
  bool relata100 = false;
  for (int n = 1; n <= fases; ++n) {
    SCOPED_TRACE("Fase_" + std::to_string(n) + " without its stars");
    const Plano& p = plano.at(n);
    jogaFase(n, p, true);
    if (HasFatalFailure()) return;
    pegas -= p.estrelas;
    EXPECT_EQ(ultimoRanking(), pegas) << "the total over all records after this win";
    relata100 = relata100 || pegas >= 100;
    relata50 = relata50 || (pegas >= 50 && pegas < 100);
    proximoNivel(n);
    if (HasFatalFailure()) return;
  }
  if (fases < kFases) {
    ASSERT_TRUE(game.engine().loadSceneNow("Thanks"));
  }
  ASSERT_EQ(game.scene().name(), "Thanks");

  std::vector<std::string> esperado;
  for (int n = 1; n <= fases; ++n) esperado.push_back(fmt::format("{} {} 0 1", n, plano.at(n).estrelas));
  if (fases < kFases) esperado.push_back(fmt::format("{} 1 0 1", fases + 1));
  EXPECT_EQ(progressoMostrado(), esperado);
  EXPECT_EQ(pegas, 0);
  EXPECT_EQ(percentualAgradecimentos(), 0);
  EXPECT_EQ(game.log().count("PROXIMA FASE JA LIBERADA"), std::min(fases, kFases - 1));
  EXPECT_EQ(game.log().count("LIBERANDO PROXIMA FASE"), 0);

  const auto feitas = conquistas();
  EXPECT_TRUE(feitas.count(C::achievementPassTheFirstLevel));
  EXPECT_TRUE(feitas.count(C::achievementFinish));
  EXPECT_FALSE(feitas.count(C::achievementTheCollector)) << "no level was won with all its stars";
  EXPECT_FALSE(feitas.count(C::achievementAllStars));
  EXPECT_EQ(feitas.count(C::achievement100Stars) == 1, relata100);
  EXPECT_EQ(feitas.count(C::achievement50Stars) == 1, relata50);
  EXPECT_FALSE(feitas.count(C::achievement1kStars));
}

}  // namespace
