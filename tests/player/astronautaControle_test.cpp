// The astronaut on its feet: running, the two jumps and the jet pack, contacts that give the
// jumps back, the input freeze, damage and lives, vibration, and the portal.
#include "player/astronautaControle.h"

#include <gtest/gtest.h>

#include <set>

#include "objects/cenaObjetos.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Settings.h"
#include "platform/services/Vibrator.h"
#include "player/audioManagerPlayer.h"
#include "player/cenaDeTeste.h"

using namespace astro;
using namespace cenaDeTeste;

namespace {

// Sees the body's velocity right after the astronaut's own contact handler has run.
struct SondaDeImpulso : Behaviour {
  // The test reads this only after asserting viu, because a velocity left at zero could also mean
  // that no hit ever happened.
  glm::vec2 velocidade{0.0f};
  bool viu = false;
  void onCollisionEnter(const Collision2D& c) override {
    // Contacts with the floor or with untagged blocks are skipped, so they can neither set viu nor
    // overwrite the knockback that the test wants to read.
    if (c.colliderTag() != "inimigo" && c.colliderTag() != "balaInimigo") return;
    velocidade = gameObject().getComponent<Rigidbody2D>()->velocity();
    viu = true;
  }
};

// Shared fixture: monta builds a fresh scene, and the tests then drive it through held and pressed
// controls. The pointer a belongs to the latest scene, so references taken from an earlier monta
// must not be used after the next one.
class Astronauta : public astro::test::GameTest {
 protected:
  // The extra callback runs while the scene is being built, so whatever it adds, or sets on a, is
  // in place before the astronaut starts and is live during the settling frames.
  void monta(std::function<void(Scene&)> extra = {}) {
    game.loadScene("t", [&](Scene& s) {
      chao(s);
      a = &astronauta(s);
      if (extra) extra(s);
    });
    game.stepFrames(10);  // settle on the floor
    // Installed after settling, with a new recorder each time, so its history holds only what the
    // test itself causes.
    vibrador = std::make_shared<GamepadVibrator>();
    Activity::current().setVibrator(vibrador);
  }
  // The activity outlives a single test, so a recorder or the null set by one test is replaced
  // here before the next one runs.
  void TearDown() override { Activity::current().setVibrator(std::make_shared<GamepadVibrator>()); }
  Rigidbody2D& corpo() { return *a->corpo; }
  GameObject& propulsor() { return *a->propulsor.get(); }

  astronautaControle* a = nullptr;
  std::shared_ptr<GamepadVibrator> vibrador;
};

}  // namespace

TEST_F(Astronauta, runsAtFiveAndAHalfUnitsASecondAndTurnsToFaceItsWay) {
  monta();
  float x0 = a->transform().position().x;
  game.hold("Horizontal", 1);
  game.stepSeconds(1.0);
  EXPECT_FLOAT_EQ(corpo().velocity().x, 5.5f);
  EXPECT_NEAR(a->transform().position().x - x0, 5.5f, 0.15f);
  EXPECT_TRUE(a->isRight);
  game.hold("Horizontal", -1);
  game.stepFrames(2);
  EXPECT_FALSE(a->isRight);
  EXPECT_LT(a->transform().localScale().x, 0.0f);  // mirrored
  game.release("Horizontal");
  game.stepFrames(1);
  EXPECT_EQ(corpo().velocity().x, 0.0f);
}

TEST_F(Astronauta, aLevelThatStartsItFacingLeftMirrorsItsSpriteToMatch) {
  for (bool isRight : {false, true}) {
    SCOPED_TRACE(isRight ? "facing right" : "facing left");
    monta([&](Scene&) { a->isRight = isRight; });  // as a map property sets it, before its start
    // Both sides are booleans: facing left (isRight false) demands a negative x scale, facing
    // right demands a scale that is not negative.
    EXPECT_EQ(a->transform().localScale().x < 0.0f, !isRight);
    game.hold("Horizontal", isRight ? -1.0f : 1.0f);
    game.stepFrames(2);
    EXPECT_EQ(a->isRight, !isRight);
    EXPECT_EQ(a->transform().localScale().x < 0.0f, isRight) << "turning flips it back";
    game.release("Horizontal");
  }
}

TEST_F(Astronauta, jumpsTwiceTheAirJumpOnlyBelowFiveUpwardAndGetsBothBackOnLanding) {
  monta();
  game.press("Jump");
  game.stepFrames(1);
  EXPECT_EQ(a->estadoPulo, 1);
  EXPECT_FLOAT_EQ(corpo().velocity().y, 12.0f);
  EXPECT_TRUE(propulsor().activeSelf());
  game.stepFrames(2);
  game.press("Jump");  // still rising fast: the flame shows, no jump is spent
  game.stepFrames(1);
  EXPECT_EQ(a->estadoPulo, 1);
  EXPECT_TRUE(propulsor().activeSelf());
  game.stepSeconds(0.35);  // slowed below 5 upward
  // The second jump is granted only below 5 upward. Were it still faster here, the next press
  // would show the flame without spending a jump, and the checks below would fail for the wrong
  // reason.
  ASSERT_LT(corpo().velocity().y, 5.0f);
  game.press("Jump");
  game.stepFrames(1);
  EXPECT_EQ(a->estadoPulo, 0);
  EXPECT_FLOAT_EQ(corpo().velocity().y, 12.0f);
  // Time for the flame of the second jump to go out, so that a flame seen after the next press
  // could only come from that press.
  game.stepSeconds(0.3);
  EXPECT_FALSE(propulsor().activeSelf());
  game.press("Jump");  // none left: not even the flame
  game.stepFrames(1);
  EXPECT_FALSE(propulsor().activeSelf());
  game.stepSeconds(2.0);
  EXPECT_EQ(a->estadoPulo, 2);
  EXPECT_EQ(a->animacao->getInteger("estado"), 2);
}

TEST_F(Astronauta, contactsGiveTheJumpsBackByTag) {
  struct Case {
    const char* tag;
    // Jumps left after touching the block: 2 when the tag gives them back, 0 when both stay spent.
    int depois;
  };
  for (const Case c : {Case{"inimigo", 2}, Case{"plataforma", 2}, Case{"plantaComEstrelas", 2}, Case{"Untagged", 0}}) {
    monta([&](Scene& s) { bloco(s, c.tag, {0.0f, 5.0f}, {4.0f, 0.5f}); });
    game.press("Jump");
    game.stepFrames(1);
    game.stepSeconds(0.35);
    game.press("Jump");
    game.stepFrames(1);
    // Both jumps have to be spent first, otherwise a count of 2 would not prove that the contact
    // restored them.
    ASSERT_EQ(a->estadoPulo, 0) << c.tag;
    // Kept short so the count is read before a fall back to the floor could restore the jumps as
    // well. At 12 units a second, 0.12 s is a rise of at most 1.44 units.
    game.stepSeconds(0.12);  // up into the block overhead
    EXPECT_EQ(a->estadoPulo, c.depois) << c.tag;
  }
}

TEST_F(Astronauta, walkingOffAnEdgeKeepsBothJumpsAndRestingOnAnUntaggedBlockRestoresThem) {
  game.loadScene("t", [&](Scene& s) {
    bloco(s, "chao", {-5.0f, -0.5f}, {10.0f, 1.0f});  // ends at x = 0
    // Its top is at y = -3, three units below the first block's top at y = 0, and it spans x from
    // -2 to 12, so it lies under the edge and catches the fall.
    bloco(s, "Untagged", {5.0f, -3.5f}, {14.0f, 1.0f});
    a = &astronauta(s, -1.0f);
  });
  game.stepFrames(10);
  game.hold("Horizontal", 1);
  // At 5.5 units a second this covers about 2.2 units, from x = -1 to just past the edge at x = 0.
  game.stepSeconds(0.4);
  EXPECT_LT(corpo().velocity().y, 0.0f);  // falling
  EXPECT_EQ(a->estadoPulo, 2);
  game.press("Jump");
  game.stepFrames(1);
  EXPECT_EQ(a->estadoPulo, 1);
  game.release("Horizontal");
  // Waits for a velocity of exactly zero. The cap of 300 frames turns a body that never settles
  // into a failed assertion instead of an endless loop.
  for (int i = 0; i < 300 && glm::length(corpo().velocity()) != 0.0f; ++i) game.stepFrames(1);
  ASSERT_EQ(glm::length(corpo().velocity()), 0.0f);  // at rest on the untagged block
  EXPECT_EQ(a->estadoPulo, 1);                       // no contact rule gave the jumps back
  game.stepSeconds(0.6);                             // the rest sequence does
  EXPECT_EQ(a->estadoPulo, 2);
}

TEST_F(Astronauta, frozenInputStillLetsThePhysicsStepDriveTheLastDirection) {
  for (int freeze = 0; freeze < 3; ++freeze) {
    monta();
    game.hold("Horizontal", 1);
    game.stepFrames(5);
    if (freeze == 0) a->pausado = true;
    if (freeze == 1) a->passou = true;
    if (freeze == 2) a->vidas = 0;
    // The new direction and the jump arrive after the freeze. The speed must stay at +5.5 from the
    // earlier input, and the count of 2 shows that the jump was ignored.
    game.hold("Horizontal", -1);
    game.press("Jump");
    game.stepFrames(5);
    EXPECT_FLOAT_EQ(corpo().velocity().x, 5.5f) << freeze;
    EXPECT_TRUE(a->isRight) << freeze;
    EXPECT_EQ(a->estadoPulo, 2) << freeze;
    game.release("Horizontal");
  }
}

TEST_F(Astronauta, aHitCostsALifeKnocksBackByFacingAndGuardsForOneSecond) {
  struct Case {
    const char* tag;
    bool isRight;
    // Only the x part is compared below, with the velocity the probe read at the contact.
    glm::vec2 impulso;
  };
  for (const Case c : {Case{"inimigo", true, {-6, -3}}, Case{"inimigo", false, {4, 3}},
                       Case{"balaInimigo", true, {-4, -1}}, Case{"balaInimigo", false, {4, 1}}}) {
    monta();
    Settings::instance().setInt("vibracao", 1);
    a->isRight = c.isRight;
    game.log().clear();
    // Added after the astronaut's own component, so its contact handler comes second and finds the
    // knockback already applied.
    auto& sonda = a->gameObject().addComponent<SondaDeImpulso>();
    // A hazard at rest beside the astronaut, which walks into it.
    float lado = c.isRight ? 1.0f : -1.0f;
    // The hazard's near face is 0.75 from the astronaut's centre (1.0 less half of its 0.5 width),
    // on the side it faces.
    bloco(game.scene(), c.tag, {a->transform().position().x + lado * 1.0f, 0.5f}, {0.5f, 1.0f});
    game.hold("Horizontal", lado);
    // One frame for the held direction to be read. With passou set first, the input would be
    // frozen with no direction to carry the astronaut into the hazard.
    game.stepFrames(1);
    a->passou = true;  // the damage rule ignores it; the last input keeps driving
    game.stepSeconds(0.3);
    game.release("Horizontal");
    EXPECT_EQ(a->vidas, 2) << c.tag;
    ASSERT_TRUE(sonda.viu);
    EXPECT_FLOAT_EQ(sonda.velocidade.x, c.impulso.x) << c.tag << " facing " << c.isRight;
    EXPECT_TRUE(a->danoTimeout);
    EXPECT_EQ(vibrador->history(), std::vector<std::int64_t>{10});
    // With the 0.3 s above this makes 1.1 s, enough for the one-second guard to run out.
    game.stepSeconds(0.8);
    EXPECT_FALSE(a->danoTimeout) << c.tag;
  }
}

TEST_F(Astronauta, theGuardAfterAHitShowsAsAFlickerOrWithReducedFlashesAsAFaintFigure) {
  for (bool suave : {false, true}) {
    SCOPED_TRACE(suave ? "reduced flashes" : "flicker");
    Settings::instance().setInt("menosFlashes", suave ? 1 : 0);
    monta([](Scene& s) { bloco(s, "inimigo", {1.0f, 0.5f}, {0.5f, 1.0f}); });
    auto* desenho = a->gameObject().getComponent<SpriteRenderer>();
    game.hold("Horizontal", 1.0f);
    // Walks until the hit lands, for at most 30 frames; the assertion below catches a hazard that
    // was never reached.
    for (int n = 0; n < 30 && !a->danoTimeout; ++n) game.stepFrames(1);
    game.release("Horizontal");
    ASSERT_TRUE(a->danoTimeout);
    // Collects the distinct alphas drawn during the guard. Comparing whole sets also rules out
    // extra values: the flicker must show both of its alphas, the reduced form a single one.
    std::set<float> vistos;
    while (a->danoTimeout) {
      vistos.insert(desenho->alpha());
      game.stepFrames(1);
    }
    game.stepFrames(1);
    EXPECT_EQ(desenho->alpha(), 1.0f);
    if (suave) {
      EXPECT_EQ(vistos, (std::set<float>{astronautaControle::kAlphaGuardaSuave}));
    } else {
      EXPECT_EQ(vistos, (std::set<float>{astronautaControle::kAlphaGuarda, 1.0f}));
    }
  }
  // The settings are shared by all tests, so the flicker is put back for those that follow.
  Settings::instance().setInt("menosFlashes", 0);
}

TEST_F(Astronauta, theLastLifeFiresDeadVibratesLongerAndKeepsTheGuard) {
  monta();
  Settings::instance().setInt("vibracao", 1);
  a->vidas = 1;
  bloco(game.scene(), "inimigo", {0.0f, 2.0f}, {0.5f, 0.5f}).addComponent<Rigidbody2D>();
  game.stepSeconds(2.0);
  EXPECT_EQ(a->vidas, 0);
  // Two seconds have passed, longer than the guard after an ordinary hit, so here it does not run
  // out.
  EXPECT_TRUE(a->danoTimeout);
  EXPECT_EQ(vibrador->history(), std::vector<std::int64_t>{40});
  EXPECT_EQ(a->animacao->currentStateName(), "morto");
}

TEST_F(Astronauta, vibrationFollowsTheSettingAndAMissingVibratorIsLogged) {
  // Case 0 has vibration turned off, case 1 has it on, and case 2 has it on with no vibrator
  // installed. Only case 1 may record a pulse, and only case 2 may log.
  for (int caso = 0; caso < 3; ++caso) {
    monta();
    Settings::instance().setInt("vibracao", caso == 0 ? 0 : 1);
    if (caso == 2) Activity::current().setVibrator(nullptr);
    game.log().clear();
    bloco(game.scene(), "inimigo", {0.0f, 2.0f}, {0.5f, 0.5f}).addComponent<Rigidbody2D>();
    game.stepSeconds(0.3);
    ASSERT_EQ(a->vidas, 2);
    EXPECT_EQ(vibrador->history().size(), caso == 1 ? 1u : 0u) << caso;
    EXPECT_EQ(game.log().count("VIBRAR NULL"), caso == 2 ? 1 : 0) << caso;
  }
}

TEST_F(Astronauta, thePortalPassesTheLevelOneSecondLaterButNeverForADeadAstronaut) {
  for (bool vivo : {true, false}) {
    monta([](Scene& s) {
      GameObject& portal = bloco(s, "portal", {3.0f, 1.0f}, {1.0f, 2.0f});
      portal.getComponent<BoxCollider2D>()->setTrigger(true);
    });
    if (!vivo) a->vidas = 0;
    a->danoTimeout = !vivo;
    game.hold("Horizontal", 1);
    // At 5.5 units a second a living astronaut covers about 3.3 units, and the portal spans x from
    // 2.5 to 3.5. The wait is also shorter than the one-second delay, so passou must still be
    // false.
    game.stepSeconds(0.6);  // inside the portal
    game.release("Horizontal");
    EXPECT_FALSE(a->passou);
    game.stepSeconds(1.0);
    EXPECT_EQ(a->passou, vivo);
  }
}

TEST_F(Astronauta, theSoundPlayerRegistrationEndsWithItsObject) {
  monta();
  audioManagerPlayer* primeiro = audioManagerPlayer::aMPlayer();
  ASSERT_NE(primeiro, nullptr);
  astronauta(game.scene(), 5.0f);  // a second astronaut's sound player removes its own object
  game.stepFrames(1);
  EXPECT_EQ(audioManagerPlayer::aMPlayer(), primeiro);
  EXPECT_EQ(game.scene().findAllWithTag("Player").size(), 1u);
  monta();  // a new level: the old player went with its scene
  // A registration that outlived its scene would make the new astronaut's sound player count as a
  // second one and remove its own object, leaving no player in the level.
  EXPECT_NE(audioManagerPlayer::aMPlayer(), nullptr);
  EXPECT_EQ(game.scene().findAllWithTag("Player").size(), 1u);
}

namespace {
class AstronautaNaFase : public cenaObjetos::ObjetosTest {};
}  // namespace

// In the test level the floor (top y = 2) and the wall at its right end (face x = 63) are one
// outline of rock: the contact with it began at the wall and goes on through the landing.
TEST_F(AstronautaNaFase, aJumpPressedOnTheFirstFrameAfterLandingAgainstAWallJumps) {
  for (bool segura : {true, false}) {
    SCOPED_TRACE(segura ? "pressed against the wall" : "let go by it");
    abreMapa("jogoJusto.tmj");
    astronautaControle& a = astronauta();
    // The centre is 0.41 from the wall's face and 0.76 above the floor's top, so the astronaut
    // begins almost touching both.
    a.transform().setPosition({62.59f, 2.76f, 0.0f});
    game.hold("Horizontal", 1.0f);
    game.stepFrames(10);
    if (!segura) game.release("Horizontal");
    for (int pulo = 0; pulo < 3; ++pulo) {
      game.press("Jump");
      game.stepFrames(1);
      ASSERT_FLOAT_EQ(a.corpo->velocity().y, 12.0f) << "jump " << pulo;
      game.stepSeconds(0.35);
      game.press("Jump");  // the air jump, up by the wall
      game.stepFrames(1);
      ASSERT_EQ(a.estadoPulo, 0);
      int quadros = 0;
      // Both conditions are needed: low but still falling (y = 2.79 at -8) is not a landing, and
      // neither is rising or hanging high up. The loop ends on the first frame that is low and no
      // longer falling, and the next pass presses jump at once, with no frame in between.
      while (a.transform().position().y > 2.8f || a.corpo->velocity().y < -0.01f) {
        game.stepFrames(1);
        ASSERT_LT(++quadros, 200) << "landed";
      }
      ASSERT_LT(a.transform().position().x, 63.0f);
      EXPECT_EQ(a.estadoPulo, 2) << "both jumps back on landing, jump " << pulo;
    }
  }
}
