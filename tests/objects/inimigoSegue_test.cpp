// The flying monster: its straight chase at its speed, the stop within one unit while it keeps
// turning, its turn (mirrored to the left, never NaN), the speed-up at half life, and death.
#include "objects/inimigoSegue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "cenaObjetos.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Colliders.h"

using cenaObjetos::ObjetosTest;

namespace {
// One bad component spoils the whole rotation, so all four are checked; infinities are refused as
// well as NaN.
bool finito(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

// What it chases is a bare point here, so nothing but its own flight moves it.
TEST_F(ObjetosTest, theFlyerChasesInAStraightLineAtItsSpeedAndStopsWithinOneUnitStillTurning) {
  // The mirror is expected only for a target to the left. Straight below has no side, so the flyer
  // keeps the unmirrored state it began with.
  struct Caso {
    const char* onde;
    glm::vec2 alvo;
    bool espelhado;
  };
  const Caso casos[] = {{"to the right", {20.0f, 4.0f}, false},
                        {"to the left, below", {4.0f, 0.0f}, true},
                        {"straight below", {12.0f, 0.0f}, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.onde);
    inimigoSegue* inimigo = nullptr;
    astro::GameObject* alvo = nullptr;
    abre([&](astro::Scene& s) {
      alvo = &s.createObject("alvo");
      alvo->transform().setPosition({c.alvo, 0.0f});
      inimigo = criaInimigoSegue(s, {12.0f, 8.0f}).getComponent<inimigoSegue>();
      inimigo->target = alvo;
      // The area spans x -8 to 32 and y -7 to 23, which holds the flyer's whole path to each
      // target, so it never falls asleep on the way.
      cenaObjetos::areaDaCamera(s, {12.0f, 8.0f}, {40.0f, 30.0f});
    });
    game.stepFrames(2);  // the camera's area has woken it
    ASSERT_TRUE(inimigo->isActive);
    // Measured after waking, so the next second holds nothing but flight and the distance can be
    // compared with the speed.
    const glm::vec2 de = inimigo->transform().position2D();
    const glm::vec2 rumo = glm::normalize(c.alvo - de);
    game.stepSeconds(1.0);
    const glm::vec2 andou = inimigo->transform().position2D() - de;
    EXPECT_NEAR(glm::length(andou), inimigo->speed * 1.0f, 0.1f) << "2 u/s";
    EXPECT_NEAR(glm::dot(glm::normalize(andou), rumo), 1.0f, 1e-4f) << "straight at the target";
    EXPECT_NEAR(glm::length(glm::vec2(inimigo->transform().right()) - rumo), 0.0f, 1e-4f) << "its +x faces the target";
    EXPECT_NEAR(inimigo->transform().eulerAngles().y, c.espelhado ? 180.0f : 0.0f, 0.01f);
    // Facing straight down, its up vector lies level and y is 0, so the bound leaves room for
    // rounding.
    EXPECT_GT(inimigo->transform().up().y, -1e-4f) << "never upside down";

    // The longest way, to (4, 0), is about 11.3 units, under 6 s at 2 u/s; the rest of the time
    // shows that it stays stopped.
    game.stepSeconds(10.0);
    const glm::vec2 parou = inimigo->transform().position2D();
    EXPECT_LE(glm::distance(parou, c.alvo), 1.0f);
    // A frame's step at 2 u/s is about 0.03, so a flyer that stops on coming within 1 unit cannot
    // end up nearer than 0.9.
    EXPECT_GT(glm::distance(parou, c.alvo), 0.9f);
    // The new offset is 0.5 long and points left: near enough that it must not move, yet on a side
    // that demands a turn.
    alvo->transform().setPosition({parou + glm::vec2(-0.3f, 0.4f), 0.0f});  // still within 1 u
    game.stepFrames(1);
    EXPECT_EQ(inimigo->transform().position2D(), parou) << "no closer";
    EXPECT_TRUE(inimigo->transform().eulerAngles().y > 179.0f) << "but turned to the left";
  }
}

// A flyer woken 4 u from a standing astronaut, from each of 16 directions (those from below come
// up through the floor), or right on it: it closes in and hurts it once, never pressing it into
// the floor, and stays touching it without a second hit.
TEST_F(ObjetosTest, aFlyerClosingInFromAnySideHurtsAStandingAstronautOnceAndNeverPinsItIntoTheFloor) {
  // k = -1 is the case placed right on the astronaut; 0 to 15 go round the circle in steps of 22.5
  // degrees.
  for (int k = -1; k < 16; ++k) {
    const float angulo = glm::radians(22.5f * static_cast<float>(k));
    const float longe = k < 0 ? 0.0f : 4.0f;
    SCOPED_TRACE(k < 0 ? std::string("placed on it") : fmt::format("from {} degrees", 22.5f * static_cast<float>(k)));
    abre([&](astro::Scene& s) {
      // The centre of an astronaut standing on the floor at y = 0. From 270 degrees, for example,
      // the flyer starts at y = -3.24.
      const glm::vec2 meio{0.0f, 0.76f};
      criaInimigoSegue(s, meio + longe * glm::vec2(std::cos(angulo), std::sin(angulo)));
      cenaObjetos::areaDaCamera(s, {0.0f, 1.0f}, {40.0f, 30.0f});
    });
    astronautaControle& a = astronauta();
    // The lowest height is followed frame by frame, since a push into the floor could spring back
    // before the end.
    float maisBaixo = a.transform().position().y;
    // Closing from 4 units to 1 takes about 1.5 s at 2 u/s; the remaining time is spent in
    // contact, where a repeated hit would show.
    for (int quadro = 0; quadro < 4 * 60; ++quadro) {
      game.stepFrames(1);
      maisBaixo = std::min(maisBaixo, a.transform().position().y);
    }
    EXPECT_EQ(a.vidas, 2) << "one hit, and no second without a new contact";
    EXPECT_GT(maisBaixo, 0.76f - 0.02f) << "never pressed into the floor";
    auto* inimigo = game.scene().findObjectOfType<inimigoSegue>();
    auto* corpo = inimigo->gameObject().getComponent<astro::CapsuleCollider2D>();
    auto* capsula = a.gameObject().getComponent<astro::CapsuleCollider2D>();
    // This gives the life count its meaning: the flyer is still in contact at the end, so the
    // single hit is not due to its having left.
    EXPECT_TRUE(corpo->isTouching(*capsula)) << "closed in, it touches";
  }
}

// The turn is called directly, with no frames run. To the left it is a half turn about y plus an
// angle about z: for (-3, -3), z = 315 alone would face down and right, and the half turn makes
// that down and left.
TEST_F(ObjetosTest, theFlyersTurnIsMirroredToTheLeftAndKeepsItsMirrorOrTurnWhenUndefined) {
  struct Caso {
    const char* onde;
    glm::vec2 alvo;
    // Matters when the target is straight above or below, where x gives no side; otherwise the
    // target's side replaces it.
    bool espelhadoAntes;
    glm::vec3 euler;  // expected
  };
  const Caso casos[] = {
      {"level to the right", {5.0f, 0.0f}, true, {0.0f, 0.0f, 0.0f}},
      {"up and to the right", {3.0f, 3.0f}, false, {0.0f, 0.0f, 45.0f}},
      {"level to the left", {-5.0f, 0.0f}, false, {0.0f, 180.0f, 0.0f}},
      {"down and to the left", {-3.0f, -3.0f}, false, {0.0f, 180.0f, 315.0f}},
      {"straight above, unmirrored", {0.0f, 4.0f}, false, {0.0f, 0.0f, 90.0f}},
      {"straight above, mirrored", {0.0f, 4.0f}, true, {0.0f, 180.0f, 90.0f}},
      {"straight below, mirrored", {0.0f, -4.0f}, true, {0.0f, 180.0f, 270.0f}},
  };
  astro::test::TestGame jogo;
  jogo.loadScene("t", [](astro::Scene&) {});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.onde);
    astro::GameObject& o = jogo.scene().createObject("voador");
    // No case expects z = 30, so a turn that was never written would be noticed.
    o.transform().setEulerAngles({0.0f, c.espelhadoAntes ? 180.0f : 0.0f, 30.0f});
    // Passed in as the current mirror and changed by the call, so it has to agree afterwards with
    // the y angle of the rotation.
    bool espelhado = c.espelhadoAntes;
    inimigoSegue::olhaPara(o.transform(), glm::vec3(0.0f), glm::vec3(c.alvo, 0.0f), espelhado);
    ASSERT_TRUE(finito(o.transform().rotation()));
    glm::vec3 e = o.transform().eulerAngles();
    EXPECT_NEAR(e.x, c.euler.x, 0.01f);
    EXPECT_NEAR(e.y, c.euler.y, 0.01f);
    EXPECT_NEAR(e.z, c.euler.z, 0.01f);
    EXPECT_EQ(espelhado, c.euler.y > 90.0f);
  }
  // On the same spot (whatever the depth) the turn it has stands.
  astro::GameObject& o = jogo.scene().createObject("voador");
  o.transform().setEulerAngles({0.0f, 180.0f, 30.0f});
  const glm::quat antes = o.transform().rotation();
  bool espelhado = true;
  // The points differ in z alone, so the direction in the plane has no length and gives no angle.
  // The rotation must come back exactly as it was.
  inimigoSegue::olhaPara(o.transform(), {2.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 5.0f}, espelhado);
  EXPECT_EQ(o.transform().rotation(), antes);
}

// With x equal on both sides, the slightest sideways drift could flip the mirror. The targets lie
// 4 above, 4 below and right on the flyer.
TEST_F(ObjetosTest, theFlyerWithItsTargetStraightAboveBelowOrOnItNeverTurnsToNaN) {
  for (glm::vec2 onde : {glm::vec2(10.0f, 9.0f), glm::vec2(10.0f, 1.0f), glm::vec2(10.0f, 5.0f)}) {
    SCOPED_TRACE(onde.y);
    inimigoSegue* inimigo = nullptr;
    abre([&](astro::Scene& s) {
      astro::GameObject& alvo = s.createObject("alvo");
      alvo.transform().setPosition({onde, 0.0f});
      inimigo = criaInimigoSegue(s, {10.0f, 5.0f}).getComponent<inimigoSegue>();
      inimigo->target = &alvo;
      cenaObjetos::areaDaCamera(s, {10.0f, 5.0f}, {20.0f, 20.0f});
    });
    // Enough to fly the 3 units up to the stopping distance, about 1.5 s, and then hover there.
    game.stepSeconds(3.0);
    ASSERT_TRUE(finito(inimigo->transform().rotation()));
    const glm::vec3 p = inimigo->transform().position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(p.x, 10.0f, 1e-3f) << "it stays on the vertical line";
    EXPECT_LE(glm::distance(glm::vec2(p), onde), 1.0f + 1e-3f);
    EXPECT_NEAR(inimigo->transform().eulerAngles().y, 0.0f, 0.01f) << "never mirrored on the way";
  }
}

// With no camera area the flyer sleeps at x = 8, so both bullets can start from the same place,
// level with it and 1.5 to its left.
TEST_F(ObjetosTest, theFlyerSpeedsUpFromTwoToFourAtHalfLifeAndDiesOnTheSecondBulletGoingTwoSecondsLater) {
  inimigoSegue* inimigo = nullptr;
  abre([&](astro::Scene& s) { inimigo = criaInimigoSegue(s, {8.0f, 0.7f}).getComponent<inimigoSegue>(); });
  // The later numbers rest on these two: 20 takes two bullets of 10, and the first lands exactly
  // on half.
  ASSERT_EQ(inimigo->vida, 20.0f);
  ASSERT_EQ(inimigo->speed, 2.0f);
  dispara({6.5f, 0.7f});
  game.stepFrames(6);
  EXPECT_EQ(inimigo->vida, 10.0f);
  EXPECT_EQ(inimigo->speed, 4.0f) << "exactly half life counts";
  EXPECT_TRUE(inimigo->vivo);

  dispara({6.5f, 0.7f});
  game.stepFrames(6);
  EXPECT_FALSE(inimigo->vivo);
  // The killing bullet also leaves life below half, but the speed must not rise a second time.
  EXPECT_EQ(inimigo->speed, 4.0f);
  EXPECT_FALSE(inimigo->gameObject().getComponent<astro::CapsuleCollider2D>()->enabled());
  EXPECT_TRUE(inimigo->gameObject().getComponent<astro::Animator>()->getBool("morto"));
  EXPECT_EQ(relatos(ConfiguracaoPlayGames::achievementFlyMonster), 1);
  // The flyer has an achievement of its own; its death must not count toward the walker's.
  EXPECT_EQ(relatos(ConfiguracaoPlayGames::achievementMonsterUnter), 0);

  // The handle turns false once the object is destroyed, so it can be asked after the removal,
  // when the component pointer no longer may be used.
  astro::Handle<astro::GameObject> corpo(&inimigo->gameObject());
  game.stepSeconds(1.8);
  EXPECT_TRUE(corpo);
  game.stepSeconds(0.2);
  EXPECT_FALSE(corpo);
}
