// The star plant: any one bullet bursts it (collider off, hidden, particles, sound with sound on,
// one report) and it goes 2 s later; the astronaut stands on it with both jumps back; without a
// particle effect it stays solid and every further bullet reports again.
#include "objects/plantaComEstrelas.h"

#include "cenaObjetos.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "player/moveBala.h"

using cenaObjetos::ObjetosTest;

namespace {

class PlantaTest : public ObjetosTest {
 protected:
  /// A star plant on the floor at x = 4, with or without its burst of particles.
  plantaComEstrelas& planta(bool comParticulas = true) {
    plantaComEstrelas* p = nullptr;
    abre([&](astro::Scene& s) {
      astro::GameObject& o = cenaObjetos::poe(s, templatePlantaComEstrelas(), {4.0f, kAlturaPlantaComEstrelas});
      if (!comParticulas) o.getComponentInChildren<astro::ParticleSystem>(true)->destroy();
      p = o.getComponent<plantaComEstrelas>();
    });
    return *p;
  }
  /// A bullet of this damage flying toward +x at gun height, well short of the plant.
  void atira(float dano) {
    game.scene().instantiate(templateBala(), {1.5f, 0.75f, 0.0f}).getComponent<moveBala>()->dano = dano;
    game.stepFrames(8);
  }
  int relatos() const { return ObjetosTest::relatos(ConfiguracaoPlayGames::achievementPlantsInThePath); }
};

}  // namespace

TEST_F(PlantaTest, oneBulletOfAnyDamageBurstsItOnceSoundsOnlyWithSoundOnAndItGoesTwoSecondsLater) {
  for (int somLigado : {1, 0}) {
    SCOPED_TRACE(somLigado ? "sound on" : "sound off");
    astro::Settings::instance().setInt("som", somLigado);
    const int antes = relatos();
    plantaComEstrelas& p = planta();
    astro::GameObject& o = p.gameObject();
    atira(0.5f);
    EXPECT_FALSE(o.getComponent<astro::CapsuleCollider2D>()->enabled());
    EXPECT_FALSE(o.getComponent<astro::SpriteRenderer>()->enabled());
    EXPECT_GT(o.getComponentInChildren<astro::ParticleSystem>()->particleCount(), 0);
    EXPECT_EQ(o.getComponent<astro::AudioSource>()->isPlaying(), somLigado == 1);
    EXPECT_EQ(relatos() - antes, 1);

    atira(10.0f);  // flies through where the plant stood
    EXPECT_EQ(relatos() - antes, 1) << "reported once";
    astro::Handle<astro::GameObject> vivo(&o);
    game.stepSeconds(1.6);
    EXPECT_TRUE(vivo);
    game.stepSeconds(0.3);
    EXPECT_FALSE(vivo) << "removed 2 s after the shot";
  }
}

TEST_F(PlantaTest, withoutParticlesItStaysSolidAndVisibleAndEachBulletStartsAnotherDeath) {
  plantaComEstrelas& p = planta(false);
  astro::Handle<astro::GameObject> vivo(&p.gameObject());
  atira(10.0f);
  EXPECT_TRUE(p.gameObject().getComponent<astro::CapsuleCollider2D>()->enabled());
  EXPECT_TRUE(p.gameObject().getComponent<astro::SpriteRenderer>()->enabled());
  game.stepSeconds(1.0);
  atira(10.0f);
  EXPECT_EQ(relatos(), 2);
  game.stepSeconds(0.9);
  EXPECT_FALSE(vivo) << "the first death sequence to end removes it";
}

TEST_F(PlantaTest, theAstronautStandsOnItAndGetsBothJumpsBack) {
  plantaComEstrelas& p = planta();
  astronautaControle& a = astronauta();
  a.transform().setPosition({4.0f, 4.5f, 0.0f});
  a.estadoPulo = 0;
  game.stepSeconds(0.4);  // lands after 0.31 s, before any rest could give the jumps back
  EXPECT_EQ(a.estadoPulo, 2);
  game.stepSeconds(1.1);
  // The capsule's top is 2.32 above the floor; the astronaut's centre stands 0.75 over it.
  EXPECT_NEAR(a.transform().position().y, 2.32f + 0.75f, 0.05f);
  EXPECT_NEAR(a.transform().position().x, 4.0f, 0.1f);
  EXPECT_TRUE(p.gameObject().getComponent<astro::CapsuleCollider2D>()->enabled());
}
