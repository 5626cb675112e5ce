// The camera rig: follows after every frame step, with damping and a dead zone, holds still
// while paused, and owns the view's orthographic size.
#include "platform/render/CameraRig.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/GameFixture.h"

using namespace astro;

namespace {

// Moves itself in update, before the rig's lateUpdate of the same frame.
class Corredor : public Behaviour {
 public:
  glm::vec2 velocidade{0.0f};
  void update() override { transform().translate(glm::vec3(velocidade * deltaTime(), 0.0f)); }
};

class CameraRigTest : public test::GameTest {
 protected:
  void SetUp() override {
    game.loadScene("rig", [](Scene&) {});
    GameObject& player = game.scene().createObject("astronauta");
    player.transform().setPosition({4, 2, 0});
    corredor = &player.addComponent<Corredor>();
    GameObject& cam = game.scene().createObject("Main Camera");
    cam.transform().setPosition({0, 0, -10});
    camera = &cam.addComponent<Camera>();
    rig = &cam.addComponent<CameraRig>();
    rig->follow = &player;
  }
  glm::vec3 view() const { return rig->transform().position(); }
  Corredor* corredor = nullptr;
  Camera* camera = nullptr;
  CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, startsOnItsTargetAndFollowsAtOnceWithoutDamping) {
  rig->damping = {0, 0};
  game.stepFrames(1);
  EXPECT_EQ(view(), glm::vec3(4, 2, -10));
  corredor->velocidade = {6, -3};
  game.stepFrames(30);
  // The target moved in update; the rig caught it up in the same frame.
  EXPECT_NEAR(view().x, corredor->transform().position().x, 1e-4f);
  EXPECT_NEAR(view().y, corredor->transform().position().y, 1e-4f);
  EXPECT_FLOAT_EQ(view().z, -10.0f);
}

TEST_F(CameraRigTest, dampingClosesTheGapGraduallyWhateverTheFrameRate) {
  rig->snapOnStart = false;
  rig->damping = {0.5f, 0.5f};
  game.stepFrames(1, 1.0f / 60);
  EXPECT_GT(view().x, 0.0f);
  EXPECT_LT(view().x, 0.5f);
  game.stepSeconds(0.5, 1.0f / 60);
  float at60 = view().x;
  EXPECT_NEAR(at60, 4.0f * (1.0f - std::exp(-(0.5f + 1.0f / 60) / 0.5f)), 0.01f);
  game.stepSeconds(5.0);
  EXPECT_NEAR(view().x, 4.0f, 1e-3f);
  EXPECT_NEAR(view().y, 2.0f, 1e-3f);
}

TEST_F(CameraRigTest, theTargetMovesFreelyInsideTheDeadZone) {
  rig->damping = {0, 0};
  rig->deadZone = {2, 1};
  game.stepFrames(1);
  corredor->transform().setPosition({4.9f, 2.4f, 0});
  game.stepFrames(1);
  EXPECT_EQ(view(), glm::vec3(4, 2, -10));
  corredor->transform().setPosition({6.0f, 1.0f, 0});
  game.stepFrames(1);
  // Back on the zone's edge: 1 unit left of the target, half a unit above it.
  EXPECT_NEAR(view().x, 5.0f, 1e-5f);
  EXPECT_NEAR(view().y, 1.5f, 1e-5f);
}

TEST_F(CameraRigTest, aPausedGameHoldsTheView) {
  rig->damping = {0.3f, 0.3f};
  game.stepFrames(1);
  corredor->transform().setPosition({10, 2, 0});
  game.setTimeScale(0);
  game.stepFrames(20);
  EXPECT_EQ(view(), glm::vec3(4, 2, -10));
  game.setTimeScale(1);
  game.stepFrames(1);
  EXPECT_GT(view().x, 4.0f);
}

TEST_F(CameraRigTest, aRemovedTargetLeavesTheViewWhereItIs) {
  rig->damping = {0, 0};
  game.stepFrames(1);
  corredor->gameObject().destroy();
  game.stepFrames(3);
  EXPECT_EQ(view(), glm::vec3(4, 2, -10));
}

TEST_F(CameraRigTest, theRigsSizeIsItsCamerasOrthographicSize) {
  rig->setOrthographicSize(5.5f);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.5f);
  camera->orthographicSize = 6.4f;
  EXPECT_FLOAT_EQ(rig->orthographicSize(), 6.4f);
}

TEST(CameraRig, withoutACameraItSaysSoAndStillKeepsItsSize) {
  test::TestGame game;
  game.loadScene("rig", [](Scene&) {});
  auto& rig = game.scene().createObject("rigSolto").addComponent<CameraRig>();
  game.stepFrames(1);
  EXPECT_EQ(game.log().count("CAMERA RIG rigSolto HAS NO CAMERA"), 1);
  rig.setOrthographicSize(3.0f);
  EXPECT_FLOAT_EQ(rig.orthographicSize(), 3.0f);
}

}  // namespace

TEST_F(CameraRigTest, looksAheadTheWayTheTargetRunsAndSlidesOverWhenItTurns) {
  rig->damping = {0, 0};
  rig->lookAhead = 3.0f;
  rig->lookAheadSpeed = 4.0f;
  game.stepFrames(1);
  EXPECT_NEAR(view().x, 7.0f, 1e-4f) << "right until it has run";
  corredor->velocidade = {-5.5f, 0.0f};
  game.stepSeconds(0.5);
  EXPECT_NEAR(rig->lead(), 1.0f, 0.1f) << "sliding over at 4 units a second";
  game.stepSeconds(1.0);
  EXPECT_FLOAT_EQ(rig->lead(), -3.0f);
  EXPECT_NEAR(view().x, corredor->transform().position().x - 3.0f, 1e-3f);
  corredor->velocidade = {0.5f, 0.0f};  // slower than runSpeed: still looking left
  game.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(rig->lead(), -3.0f);
}

TEST_F(CameraRigTest, catchesUpFasterInAFallAndLooksDownToTheLanding) {
  auto gapInAFall = [&](float fallSpeed) {
    corredor->transform().setPosition({4, 2, 0});
    rig->snapToTarget();
    rig->damping = {0.15f, 0.25f};
    rig->fallSpeed = fallSpeed;
    rig->fallDamping = 0.05f;
    rig->fallLead = 0.1f;
    corredor->velocidade = {0.0f, -25.0f};
    game.stepSeconds(1.0);
    return view().y - corredor->transform().position().y;  // > 0: the view lags above
  };
  // The steady lag of a target at 25 units a second behind a rig damped by tau, frame by frame.
  auto lag = [](float tau) {
    float keep = std::exp(-test::TestGame::kFrameTime / tau);
    return 25.0f * test::TestGame::kFrameTime * keep / (1.0f - keep);
  };
  EXPECT_NEAR(gapInAFall(0.0f), lag(0.25f), 0.15f) << "about 6 units: the landing comes in late";
  // About 1 unit behind, and 1.2 lower for the speed past 13 units a second: just ahead of it.
  EXPECT_NEAR(gapInAFall(13.0f), lag(0.05f) - 12.0f * 0.1f, 0.01f);
}

TEST_F(CameraRigTest, limitsKeepTheViewInsideTheLevelAndCentreALevelNarrowerThanIt) {
  rig->damping = {0, 0};
  camera->orthographicSize = 5.0f;  // 10 units tall; 1280 x 720 makes it about 17.8 wide
  rig->limits = Bounds{{0.0f, 0.0f}, {60.0f, 8.0f}};
  game.stepFrames(1);
  glm::vec2 half = camera->visibleArea().size() * 0.5f;
  EXPECT_NEAR(view().x, half.x, 1e-3f);  // the target at x = 4 would show what lies left of 0
  EXPECT_NEAR(view().y, 4.0f, 1e-3f);    // 8 tall: narrower than the view, so centred
  corredor->transform().setPosition({30, 2, 0});
  game.stepFrames(1);
  EXPECT_NEAR(view().x, 30.0f, 1e-3f);
}

TEST_F(CameraRigTest, aMaximumAccelerationEasesTheViewThroughJoltsWhileTheFollowedPlaceMovesAsBefore) {
  // A second rig on the same target, set up as the levels' but easing its view.
  GameObject& outra = game.scene().createObject("Gentle Camera");
  outra.transform().setPosition({0, 0, -10});
  outra.addComponent<Camera>().depth = 1;
  CameraRig& suave = outra.addComponent<CameraRig>();
  for (CameraRig* r : {rig, &suave}) {
    r->follow = &corredor->gameObject();
    r->damping = {0.15f, 0.25f};
    r->deadZone = {1.0f, 1.5f};
    r->lookAhead = 3.5f;
    r->fallSpeed = 13.0f;
    r->fallDamping = 0.06f;
    r->fallLead = 0.15f;
  }
  constexpr float kAceleracao = 120.0f;
  suave.maxAcceleration = kAceleracao;
  const float dt = test::TestGame::kFrameTime;
  struct Tranco {
    const char* nome;
    glm::vec2 antes, depois;  // the target's speed, units per second, before and after the jolt
  };
  const Tranco trancos[] = {{"a landing after a long fall", {0, -24}, {0, 0}},
                            {"a hit that throws the astronaut back", {7, 0}, {-6, -3}},
                            {"a turn round at full run", {7, 0}, {-7, 0}}};
  for (const Tranco& t : trancos) {
    SCOPED_TRACE(t.nome);
    corredor->velocidade = t.antes;
    game.stepSeconds(1.5);
    glm::vec2 antesSimples = glm::vec2(rig->transform().position());
    glm::vec2 antesSuave = glm::vec2(suave.transform().position());
    game.stepFrames(1);
    glm::vec2 passoSimples = glm::vec2(rig->transform().position()) - antesSimples;
    glm::vec2 passoSuave = glm::vec2(suave.transform().position()) - antesSuave;
    antesSimples += passoSimples;
    antesSuave += passoSuave;
    corredor->velocidade = t.depois;
    float trancoSimples = 0.0f, trancoSuave = 0.0f, longe = 0.0f;
    for (int f = 0; f < 120; ++f) {
      if (f == 10) corredor->velocidade = {0, 0};  // the throw lasts a sixth of a second
      game.stepFrames(1);
      const glm::vec2 simples(rig->transform().position()), vistaSuave(suave.transform().position());
      trancoSimples = std::max(trancoSimples, glm::length((simples - antesSimples) - passoSimples));
      trancoSuave = std::max(trancoSuave, glm::length((vistaSuave - antesSuave) - passoSuave));
      passoSimples = simples - antesSimples;
      passoSuave = vistaSuave - antesSuave;
      antesSimples = simples;
      antesSuave = vistaSuave;
      EXPECT_EQ(suave.followPosition(), simples) << "frame " << f;
      longe = std::max(longe, glm::length(vistaSuave - simples));
    }
    // A frame's move differs from the last by at most the acceleration's share of a frame.
    EXPECT_LE(trancoSuave, kAceleracao * dt * dt * 1.01f);
    // Half the view's height is 5: the target never leaves it.
    EXPECT_LT(longe, 3.0f) << "the eased view stays near the followed place";
    if (t.antes.y < 0.0f) {
      EXPECT_GT(trancoSimples, 4.0f * trancoSuave) << "a plain rig jolts on landing";
    }
  }
}
