// The fire-spitting monster: its shot timeline at the defaults (first at 3 s, every T while
// awake, quicker after hits below 30 life), nothing while asleep, four bullets kill, shots
// sound whatever the setting while the death is silent with sound off, and a shot period the
// timers cannot keep.
#include "objects/spawnAtackMonstro.h"

#include <cmath>
#include <vector>

#include "cenaObjetos.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "objects/moveBolaDeFogo.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Colliders.h"

using cenaObjetos::ObjetosTest;

namespace {

constexpr glm::vec2 kPes{20.0f, 0.0f};
constexpr float kT = 2.0f;

class Cuspidor : public ObjetosTest {
 protected:
  /// Opens the level with a spitter at kPes, awake from the start unless told otherwise.
  spawnAtackMonstro& abreCom(float timeInterval, bool acordado = true) {
    spawnAtackMonstro* m = nullptr;
    abre([&](astro::Scene& s) {
      m = criaMonstro(s, kPes, timeInterval).getComponent<spawnAtackMonstro>();
      camera = &cenaObjetos::areaDaCamera(s, acordado ? glm::vec2(20.0f, 1.0f) : glm::vec2(-30.0f, 10.0f));
    });
    inicio = game.engine().time().time - game.engine().time().deltaTime;
    return *m;
  }
  void acorda(bool sim) { camera->transform().setPosition({sim ? 20.0f : -30.0f, sim ? 1.0f : 10.0f, 0.0f}); }

  /// Steps frame by frame and notes, in seconds since the scene started, when each shot came.
  void anda(double segundos) {
    const double ate = game.engine().time().time + segundos;
    while (game.engine().time().time < ate - 1e-9) {
      game.stepFrames(1);
      for (moveBolaDeFogo* b : game.scene().findObjectsOfType<moveBolaDeFogo>()) {
        if (!b->started()) tiros.push_back(game.engine().time().time - inicio);
      }
    }
  }
  /// A bullet into the spitter from its left, fired when no fireball is in its way.
  void acerta(spawnAtackMonstro& m) {
    dispara({m.transform().position().x - 1.0f, kPes.y + kAlturaMonstro});
    anda(3.0 / 60);
  }

  astro::GameObject* camera = nullptr;
  double inicio = 0.0;
  std::vector<double> tiros;
};

void esperaTiros(const std::vector<double>& vistos, const std::vector<double>& esperados) {
  ASSERT_EQ(vistos.size(), esperados.size());
  for (size_t i = 0; i < vistos.size(); ++i) EXPECT_NEAR(vistos[i], esperados[i], 1.5 / 60) << "shot " << i;
}

}  // namespace

TEST_F(Cuspidor, shootsThreeSecondsInThenEveryTAndQuickensOnHitsBelowThirtyUntilTheFourthKills) {
  spawnAtackMonstro& m = abreCom(kT);
  ASSERT_EQ(m.vida, 40.0f);
  anda(5.5);
  esperaTiros(tiros, {3.0, 5.0});
  auto* fogo = game.scene().findObjectsOfType<moveBolaDeFogo>().front();
  EXPECT_EQ(fogo->transform().rotation(), glm::quat(1, 0, 0, 0)) << "unrotated";

  acerta(m);  // 30 left: not below 30, the rhythm stands
  EXPECT_EQ(m.vida, 30.0f);
  anda(1.3);  // to 6.85 s, just before the tick at 7

  acerta(m);  // 20: the next shot 1.5 s after the hit, then every T / 1.5
  const double golpe = game.engine().time().time - inicio;
  EXPECT_EQ(m.vida, 20.0f);
  anda(1.5 + kT / 1.5 + 0.9);
  esperaTiros(tiros, {3.0, 5.0, golpe + 1.5, golpe + 1.5 + kT / 1.5});

  acerta(m);  // 10: restarted again
  const double golpe2 = game.engine().time().time - inicio;
  anda(2.2);
  EXPECT_NEAR(tiros.back(), golpe2 + 1.5, 1.5 / 60);
  EXPECT_EQ(tiros.size(), 5u);

  acerta(m);  // the fourth bullet kills
  EXPECT_FALSE(m.vivo);
  EXPECT_FALSE(m.gameObject().getComponent<astro::BoxCollider2D>()->enabled());
  EXPECT_EQ(relatos(ConfiguracaoPlayGames::achievementShooterAlien), 1);
  EXPECT_TRUE(m.isInvoking("TickTiro")) << "the timer runs on, its ticks do nothing";
  game.stepFrames(1);
  EXPECT_TRUE(m.gameObject().getComponent<astro::Animator>()->isInState("morto")) << "the trigger \"morto\"";
  const size_t antes = tiros.size();
  astro::Handle<astro::GameObject> corpo(&m.gameObject());
  anda(1.9);
  EXPECT_EQ(tiros.size(), antes) << "no shot once dead";
  EXPECT_TRUE(corpo);
  anda(0.15);
  EXPECT_FALSE(corpo);
}

TEST_F(Cuspidor, makesNoFireballWhileAsleepAndShootsAtTheNextTickAfterWaking) {
  spawnAtackMonstro& m = abreCom(kT, false);
  anda(6.0);
  EXPECT_TRUE(tiros.empty());
  EXPECT_FALSE(m.isActive);
  acorda(true);  // at 6 s, between the ticks at 5 and 7
  anda(2.0);
  esperaTiros(tiros, {7.0});
}

TEST_F(Cuspidor, shotsSoundWhateverTheSettingButTheDeathOnlyWithSoundOn) {
  for (int somLigado : {1, 0}) {
    SCOPED_TRACE(somLigado ? "sound on" : "sound off");
    astro::Settings::instance().setInt("som", somLigado);
    tiros.clear();
    spawnAtackMonstro& m = abreCom(kT);
    auto* som = m.gameObject().getComponent<astro::AudioSource>();
    anda(3.05);
    ASSERT_EQ(tiros.size(), 1u);
    EXPECT_EQ(som->voiceCount(), 1) << "the shot";
    EXPECT_FLOAT_EQ(som->volume(), spawnAtackMonstro::kVolumeTiro);
    anda(1.5);  // the shot's sound is over, the fireball well away
    EXPECT_EQ(som->voiceCount(), 0);
    m.vida = 10.0f;
    acerta(m);
    ASSERT_FALSE(m.vivo);
    EXPECT_EQ(som->voiceCount(), somLigado == 1 ? 1 : 0) << "the death sound";
    if (somLigado == 1) {
      EXPECT_FLOAT_EQ(som->volume(), inimigoBase::kVolumeSom);
    }
  }
}

TEST_F(Cuspidor, aShotPeriodTheTimersCannotKeepIsRefusedNamingTheMonsterAndItNeverShoots) {
  // 0.02 s itself is a timer period, but the restart after a hit would divide it below one.
  for (float t : {0.0f, -1.0f, 0.02f, NAN}) {
    SCOPED_TRACE(t);
    tiros.clear();
    game.log().clear();
    spawnAtackMonstro& m = abreCom(t);
    EXPECT_FALSE(m.atira());
    auto erros = game.log().texts(astro::LogLevel::Error);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].rfind("TEMPO DE TIRO RECUSADO spawnAtackMonstro", 0), 0u) << erros[0];
    anda(6.0);
    m.vida = 20.0f;
    acerta(m);  // a hit below 30 does not start it either
    anda(3.0);
    EXPECT_TRUE(tiros.empty());
    EXPECT_FALSE(m.isInvoking("TickTiro"));
  }
  tiros.clear();
  spawnAtackMonstro& m = abreCom(spawnAtackMonstro::kMenorIntervalo);
  EXPECT_TRUE(m.atira()) << "the shortest period it takes";
}
