// The exit portal: the astronaut's entry lights it once and sounds once, only with sound on;
// a dead astronaut does not light it.
#include "objects/portal.h"

#include "cenaObjetos.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

using cenaObjetos::ObjetosTest;

TEST_F(ObjetosTest, thePortalJoinsOnceAndSoundsOnceOnlyWithSoundOn) {
  for (int somLigado : {1, 0}) {
    SCOPED_TRACE(somLigado ? "sound on" : "sound off");
    astro::Settings::instance().setInt("som", somLigado);
    portal* saida = nullptr;
    abre([&](astro::Scene& s) {
      saida = cenaObjetos::poe(s, templatePortal(), {3.0f, kAlturaPortal}).getComponent<portal>();
    });
    auto* som = saida->gameObject().getComponent<astro::AudioSource>();
    auto* animator = saida->gameObject().getComponent<astro::Animator>();
    game.hold("Horizontal", 1.0f);
    game.stepSeconds(0.5);
    ASSERT_TRUE(saida->juntou());
    EXPECT_TRUE(animator->getBool("join"));
    game.stepFrames(1);
    EXPECT_TRUE(animator->isInState("juntou"));
    EXPECT_EQ(som->isPlaying(), somLigado == 1);
    const double tocando = som->time();

    // Out of the portal and back in (the last input drives the astronaut through it).
    astronauta().transform().setPosition({0.0f, 0.76f, 0.0f});
    game.stepSeconds(0.5);
    EXPECT_NEAR(som->time(), somLigado == 1 ? tocando + 0.5 : 0.0, 0.05) << "not started again";
    EXPECT_LE(som->voiceCount(), 1);
    game.release("Horizontal");
  }
}

TEST_F(ObjetosTest, thePortalIgnoresADeadAstronautSlidingIn) {
  portal* saida = nullptr;
  abre([&](astro::Scene& s) {
    saida = cenaObjetos::poe(s, templatePortal(), {3.0f, kAlturaPortal}).getComponent<portal>();
  });
  astronauta().vidas = 0;
  astronauta().transform().setPosition({3.0f, 0.76f, 0.0f});
  game.stepFrames(5);
  EXPECT_FALSE(saida->juntou());
  EXPECT_FALSE(saida->gameObject().getComponent<astro::Animator>()->getBool("join"));
  EXPECT_EQ(saida->gameObject().getComponent<astro::AudioSource>()->voiceCount(), 0);
}
