// Level scenes built in code for the level-flow tests: a floor, the astronaut, stars, the real
// display with its manager and the transition, the run's music player, stub screens to move to,
// a games service that writes down every call, and the local services set for a quiet run.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/musicManager.h"
#include "flow/transitionManager.h"
#include "i18n/I18n.h"
#include "level/cenaManager.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Adverts.h"
#include "platform/services/GamesService.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/cenaDeTeste.h"
#include "progress/SaveLoad.h"
#include "scenes/hudDaFase.h"
#include "support/GameFixture.h"

namespace cenaDeFase {

/// A games service that answers at once (sign-in by `entra`, posts by `posta`) and records calls.
class ServicoGravado : public astro::GamesService {
 public:
  std::vector<std::string> chamadas;
  bool entra = true;
  bool posta = true;

  void configure(const astro::GamesServiceConfig&) override {}
  void setDebugLog(bool) override {}
  void activate() override {}
  void signIn(bool, std::function<void(const std::string&)> done) override { done(entra ? "SUCCESS" : "FAILED"); }
  void authenticate(std::function<void(bool)> done) override {
    chamadas.push_back("authenticate");
    done(entra);
  }
  void reportProgress(const std::string& id, double percent, std::function<void(bool)> done) override {
    chamadas.push_back("reportProgress " + id + " " + std::to_string(static_cast<int>(percent)));
    done(true);
  }
  void postScore(std::int64_t score, const std::string& id, std::function<void(bool)> done) override {
    chamadas.push_back("postScore " + id + " " + std::to_string(score));
    done(posta);
  }
  void showAchievements() override {}
  void showLeaderboard(const std::string&) override {}
};

struct Opcoes {
  int nivel = 1;
  int estrelas = 3;
  bool musica = true;
  bool astronauta = true;
};

/// Builds a level scene as montaFase would, without a map.
inline cenaManager& monta(astro::Scene& s, const Opcoes& o) {
  cenaDeTeste::chao(s);
  if (o.astronauta) cenaDeTeste::astronauta(s, 0.0f);
  for (int i = 0; i < o.estrelas; ++i) {
    astro::GameObject& e = s.createObject("estrela");
    e.tag = "star";
    e.transform().setPosition({30.0f + static_cast<float>(i), 3.0f, 0.0f});
  }
  if (o.musica) garanteMusicManager(s);
  cenaManager& m = criaHudDaFase(s);
  m.nivel = o.nivel;
  m.transition = criaTransicao(s).handle();
  return m;
}

/// The fixture: "Fase_N" scenes as built above, stub screens, quiet services, English labels.
class FaseTest : public ::testing::Test {
 protected:
  astro::test::TestGame game;
  ServicoGravado servico;
  Opcoes opcoes;

  void SetUp() override {
    SaveLoad::Reinicia();
    Kovani::I18n::reset();
    astro::adverts::setMode(astro::adverts::Mode::Off);
    astro::GamesService::setActive(&servico);
    auto& settings = astro::Settings::instance();
    settings.setInt("som", 1);
    settings.setInt("musica", 1);
    settings.setInt("play_games", 1);
    for (const char* tela : {"MainMenu", "Fases", "Thanks"}) {
      game.engine().registerScene(tela, [](astro::Scene& s) { s.createObject("tela"); });
    }
    for (int n = 1; n <= 14; ++n) {
      game.engine().registerScene("Fase_" + std::to_string(n), [this, n](astro::Scene& s) {
        Opcoes o = opcoes;
        o.nivel = n;
        monta(s, o);
      });
    }
  }
  void TearDown() override {
    astro::GamesService::setActive(nullptr);
    astro::adverts::setMode(astro::adverts::Mode::Normal);
    SaveLoad::Reinicia();
  }

  /// Loads level n and runs its first frame (the manager's start).
  cenaManager& abre(int n) {
    game.engine().loadSceneNow("Fase_" + std::to_string(n));
    game.stepFrames(1);
    return manager();
  }
  cenaManager& manager() {
    astro::GameObject* o = game.scene().findWithTag(cenaManager::kTag);
    EXPECT_NE(o, nullptr);
    return *o->getComponent<cenaManager>();
  }
  astronautaControle& astronauta() { return *game.scene().findWithTag("Player")->getComponent<astronautaControle>(); }
  bool mostrado(const std::string& nome) {
    astro::GameObject* o = game.scene().findByNameIncludingInactive(nome);
    return o && o->activeInHierarchy();
  }
  /// Presses the shown button with this name, as a scripted click does.
  bool clica(const std::string& nome) {
    for (astro::Button* b : game.scene().findObjectsOfType<astro::Button>()) {
      if (b->gameObject().name == nome && b->press()) return true;
    }
    return false;
  }
  std::string texto(const astro::Handle<astro::Text>& t) { return t ? t->text() : "(none)"; }
  /// Wins the level as the portal does: the astronaut's passou, then one frame.
  void vence() {
    astronauta().passou = true;
    game.stepFrames(1);
  }
};

}  // namespace cenaDeFase
