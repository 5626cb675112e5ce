// Activation zones: they follow the camera's area only, wake their objects in the first frame
// after the physics step that reports the overlap, and a missing zone leaves the scene's value.
#include "objects/ativadorItem.h"

#include "cenaObjetos.h"
#include "objects/inimigo1.h"
#include "objects/star.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

using cenaObjetos::ObjetosTest;

// Moves camera areas by hand and reads ATIVO after the moves. The zone covers x 19 to 21, and the
// parked areas, 4 units wide, start well clear of it.
TEST_F(ObjetosTest, aZoneIsAFlagSetOnlyByCollidersTaggedMainCamera) {
  ativadorItem* zona = nullptr;
  astro::GameObject *camera1 = nullptr, *camera2 = nullptr, *outra = nullptr;
  abre([&](astro::Scene& s) {
    zona = criaZona(s.createObject("dono"), {2.0f, 2.0f}).getComponent<ativadorItem>();
    zona->transform().setPosition({20.0f, 5.0f, 0.0f});
    camera1 = &cenaObjetos::areaDaCamera(s, {40.0f, 5.0f});
    camera2 = &cenaObjetos::areaDaCamera(s, {-40.0f, 5.0f});
    outra = &cenaObjetos::areaDaCamera(s, {-40.0f, 15.0f}, {4.0f, 4.0f}, "Untagged");
  });
  auto leva = [&](astro::GameObject* o, glm::vec2 p) {
    o->transform().setPosition({p, 0.0f});
    // Three frames of 1/60 s are 0.05 s, room for at least two 0.02 s physics steps, so the change
    // of overlap has been reported before the flag is read.
    game.stepFrames(3);
  };
  leva(outra, {20.0f, 5.0f});
  EXPECT_FALSE(zona->ATIVO) << "another tag enters";
  leva(camera1, {20.0f, 5.0f});
  EXPECT_TRUE(zona->ATIVO);
  leva(outra, {-40.0f, 15.0f});
  EXPECT_TRUE(zona->ATIVO) << "another tag leaves";
  // The second camera area enters before the first one leaves. ATIVO is a plain flag and not a
  // count of overlaps, so that one exit clears it.
  leva(camera2, {21.0f, 5.0f});
  leva(camera1, {40.0f, 5.0f});
  EXPECT_FALSE(zona->ATIVO) << "one camera area left while the other still overlaps";
}

TEST_F(ObjetosTest, anObjectUnderTheCameraAtTheStartWakesInTheFrameOfTheFirstPhysicsStep) {
  star* estrela = nullptr;
  // Loads the scene directly because abre would already run the first frame, which this test has
  // to look at by itself.
  game.loadScene("Fase_1", [&](astro::Scene& s) {
    cenaDeFase::monta(s, opcoes);
    estrela = cenaObjetos::poe(s, templateEstrela(), {10.0f, 3.0f}).getComponent<star>();
    cenaObjetos::areaDaCamera(s, {10.0f, 3.0f});
  });
  auto& mundo = game.scene().system<astro::PhysicsWorld>();
  auto* animator = estrela->gameObject().getComponent<astro::Animator>();
  // 1/60 s frames against 0.02 s physics steps: the first frame has no step yet.
  game.stepFrames(1);
  ASSERT_TRUE(estrela->started());
  EXPECT_EQ(mundo.stepCount(), 0u);
  EXPECT_FALSE(estrela->isActive);
  EXPECT_FALSE(animator->enabled());
  // Two frames make 0.033 s, enough for one 0.02 s step; the star must be awake by the end of this
  // same frame.
  game.stepFrames(1);
  ASSERT_EQ(mundo.stepCount(), 1u);
  EXPECT_TRUE(estrela->isActive);
  EXPECT_TRUE(animator->enabled());
}

TEST_F(ObjetosTest, withoutAZoneTheSceneValueHoldsForTheWholeLevel) {
  for (bool ativo : {false, true}) {
    SCOPED_TRACE(ativo ? "isActive true in the scene" : "isActive false in the scene");
    inimigo1* inimigo = nullptr;
    abre([&](astro::Scene& s) {
      astro::GameObject& o = criaInimigo1(s, {20.0f, 0.0f});
      o.transform().find("ativadorItem")->gameObject().destroy();
      o.name = "semZona";
      inimigo = o.getComponent<inimigo1>();
      inimigo->isActive = ativo;
      // The camera area covers the enemy, so the pass with isActive false shows that overlap alone
      // wakes nothing without a zone.
      cenaObjetos::areaDaCamera(s, {20.0f, 1.0f}, {10.0f, 6.0f});
    });
    EXPECT_EQ(inimigo->gameObject().getComponent<astro::AudioSource>()->isPlaying(), ativo) << "the idle call";
    game.stepSeconds(1.0);
    // One report after a second of frames: the missing zone is logged once, not once per frame.
    EXPECT_EQ(game.log().count("ATIVADOR NÃO EXISTE semZona has no activation zone"), 1);
    EXPECT_EQ(inimigo->isActive, ativo);
    EXPECT_EQ(inimigo->gameObject().getComponent<astro::Animator>()->enabled(), ativo);
    if (ativo) {
      EXPECT_NE(inimigo->transform().position().x, 20.0f);
    } else {
      EXPECT_EQ(inimigo->transform().position().x, 20.0f);
    }
    game.log().clear();
  }
}
