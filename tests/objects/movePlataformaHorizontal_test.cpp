// The shuttle platform: its 8-unit swing at its speed and starting way, its turn after a long
// frame, z set to 0, and a standing astronaut carried along without sliding.
#include "objects/movePlataformaHorizontal.h"

#include <algorithm>

#include "cenaObjetos.h"

using cenaObjetos::ObjetosTest;

namespace {

// Drives a moving platform in a test scene and checks its position frame by frame. The fixture's
// helpers build a scene with one platform and read its x, and each test then steps the game clock
// and compares positions with distances worked out from speed and time. Direction and speed are
// set while the scene is being built, before the test steps any frame.
class NaveTest : public ObjetosTest {
 protected:
  movePlataformaHorizontal& nave(glm::vec3 onde, bool isRight = true, float velocidade = 3.0f) {
    movePlataformaHorizontal* p = nullptr;
    abre([&](astro::Scene& s) {
      p = s.instantiate(templatePlataformaHorizontal(), onde).getComponent<movePlataformaHorizontal>();
      p->isRight = isRight;
      p->velocidade = velocidade;
    });
    return *p;
  }
  float x(const movePlataformaHorizontal& p) const { return p.transform().position().x; }
};

}  // namespace

TEST_F(NaveTest, swingsFourUnitsEitherSideOfItsStartAtItsSpeedStartingTheWayIsRightSays) {
  struct Caso {
    bool isRight;
    float velocidade;
  };
  for (const Caso c : {Caso{true, 3.0f}, Caso{false, 3.0f}, Caso{true, 2.0f}}) {
    SCOPED_TRACE(testing::Message() << "isRight " << c.isRight << ", speed " << c.velocidade);
    movePlataformaHorizontal& p = nave({10.0f, 5.0f, 0.0f}, c.isRight, c.velocidade);
    const float x0 = p.inicio().x;
    ASSERT_EQ(x0, 10.0f);
    game.stepSeconds(0.5);
    // Half a second at speed 3 is 1.5 units, give or take one frame's travel of 0.05.
    EXPECT_NEAR(x(p) - x0, (c.isRight ? 0.5f : -0.5f) * c.velocidade, c.velocidade / 60.0f + 1e-3f);
    float menor = x(p), maior = x(p);
    // 1200 frames are 20 s; a full 16-unit cycle takes about 5.3 s at speed 3 and 8 s at speed 2,
    // so both bounds are reached more than once.
    for (int i = 0; i < 1200; ++i) {
      game.stepFrames(1);
      menor = std::min(menor, x(p));
      maior = std::max(maior, x(p));
      ASSERT_EQ(p.transform().position().y, 5.0f);
    }
    const float passo = c.velocidade / 60.0f;  // at most one frame past a bound
    EXPECT_GT(maior, x0 + 4.0f);
    EXPECT_LE(maior, x0 + 4.0f + passo + 1e-3f);
    EXPECT_LT(menor, x0 - 4.0f);
    EXPECT_GE(menor, x0 - 4.0f - passo - 1e-3f);
  }
}

TEST_F(NaveTest, aLongFrameRunsOnlyTheGameStepsItMayAndItTurnsWithinAStepOfItsBound) {
  movePlataformaHorizontal& p = nave({10.0f, 5.0f, 2.5f});
  game.stepFrames(1);
  EXPECT_EQ(p.transform().position().z, 0.0f) << "set to z 0 on its first frame";
  game.stepSeconds(1.0);
  const float antes = x(p);
  // The stall must begin short of the bound at 10 + 4, or a turn would spoil the distance checked
  // next.
  ASSERT_LT(antes, 14.0f);
  game.stepFrames(1, 0.5f);  // a stall: the rest of the half second is dropped, not run at once
  EXPECT_NEAR(x(p), antes + astro::Time::kMaxStepsPerFrame * 3.0f / 60.0f, 1e-3f);
  EXPECT_TRUE(p.isRight);
  float maior = x(p);
  // The platform flips isRight itself when it turns, which ends the loop; 120 frames cap the wait.
  for (int i = 0; i < 120 && p.isRight; ++i) {
    game.stepFrames(1);
    maior = std::max(maior, x(p));
  }
  EXPECT_FALSE(p.isRight) << "turns at its bound";
  EXPECT_LE(maior, 14.0f + 3.0f / 60.0f + 1e-3f) << "never more than a step past it";
  const float longe = x(p);
  game.stepFrames(30);
  EXPECT_NEAR(x(p), longe - 1.5f, 1e-3f) << "back at 3 u/s";
}

TEST_F(NaveTest, carriesAStandingAstronautWithoutSlidingItOff) {
  movePlataformaHorizontal& p = nave({10.0f, 3.0f, 0.0f});
  astronauta().transform().setPosition({10.5f, 3.0f + kTopoPlataforma + 0.8f, 0.0f});
  game.stepSeconds(0.3);
  // Taken once after landing, so slow sliding would add up against it.
  const float lado = astronauta().transform().position().x - x(p);
  // Eight steps of 0.75 s make 6 s, longer than one 5.3 s cycle.
  for (int i = 0; i < 8; ++i) {
    game.stepSeconds(0.75);  // through both turns
    EXPECT_NEAR(astronauta().transform().position().x - x(p), lado, 0.02f);
    EXPECT_NEAR(astronauta().transform().position().y, 3.0f + kTopoPlataforma + 0.75f, 0.03f);
  }
  EXPECT_EQ(astronauta().estadoPulo, 2);
}
