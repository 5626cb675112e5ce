// The jump plant: the astronaut's touch starts a 0.44 s bounce that later touches do not
// restart, and its end throws the astronaut, wherever it is, with its speed zeroed first and no
// air jump left; the spring sounds whatever the sound setting.
#include "objects/pulaPlanta.h"

#include "cenaObjetos.h"
#include "objects/pulaPlantaControl.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

using cenaObjetos::ObjetosTest;

namespace {

class PulaPlantaTest : public ObjetosTest {
 protected:
  /// A jump plant on the floor at x = 4 with the astronaut dropped onto it from just above.
  astro::Animator& plantaComAstronautaEmCima() {
    astro::Animator* animator = nullptr;
    abre([&](astro::Scene& s) {
      animator = cenaObjetos::poe(s, templatePulaPlanta(), {4.0f, kAlturaPulaPlanta}).getComponent<astro::Animator>();
    });
    astronauta().transform().setPosition({4.0f, 1.6f, 0.0f});
    return *animator;
  }
  astro::Rigidbody2D& corpo() { return *astronauta().corpo; }
  /// Steps frames until the plant's bounce starts or ends; the seconds it took.
  double ate(astro::Animator& a, bool pula) {
    double t = 0.0;
    for (int i = 0; i < 400 && a.getBool(pulaPlantaControl::kPula) != pula; ++i) {
      game.stepFrames(1);
      t += astro::test::TestGame::kFrameTime;
    }
    return t;
  }
};

}  // namespace

TEST_F(PulaPlantaTest, aTouchStartsTheBounceAndItsEndThrowsTheAstronautUpWithNoAirJump) {
  astro::Settings::instance().setInt("som", 0);
  astro::Animator& a = plantaComAstronautaEmCima();
  ate(a, true);
  ASSERT_TRUE(a.getBool(pulaPlantaControl::kPula)) << "the touch starts the bounce";
  EXPECT_TRUE(a.gameObject().getComponent<astro::AudioSource>()->isPlaying()) << "sounds with sound off";
  game.stepFrames(1);
  EXPECT_TRUE(a.isInState("pula"));

  const double bounce = ate(a, false) + astro::test::TestGame::kFrameTime;
  EXPECT_GE(bounce, 0.3);
  EXPECT_LE(bounce, 0.5);
  EXPECT_NEAR(corpo().velocity().y, pulaPlanta::kImpulso, 1e-3) << "40.2 / mass 1";
  game.stepFrames(10);
  EXPECT_GT(astronauta().transform().position().y, 3.0f);
  EXPECT_EQ(astronauta().estadoPulo, 0) << "leaving the plant leaves no jump";
  const float vy = corpo().velocity().y;
  game.press("Jump");
  game.stepFrames(1);
  EXPECT_LT(corpo().velocity().y, vy) << "no air jump after a throw";
  EXPECT_FALSE(a.isInState("pula"));
}

TEST_F(PulaPlantaTest, touchesDuringTheBounceChangeNothingAndTheThrowTakesTheAstronautWhereverItIs) {
  astro::Animator& a = plantaComAstronautaEmCima();
  ate(a, true);
  game.stepSeconds(0.15);
  // Off the plant and back onto it: a new touch in the middle of the bounce.
  astronauta().transform().setPosition({4.0f, 1.6f, 0.0f});
  const double resto = ate(a, false);
  EXPECT_LT(resto, 0.35) << "the bounce was not started again";

  ate(a, true);
  game.stepSeconds(0.2);
  // Away from the plant, moving, when the bounce ends: thrown all the same, from rest.
  astronauta().transform().setPosition({9.0f, 0.76f, 0.0f});
  corpo().setVelocity({0.0f, 10.0f});
  ate(a, false);
  EXPECT_NEAR(corpo().velocity().y, pulaPlanta::kImpulso, 1e-3);
  EXPECT_NEAR(corpo().velocity().x, 0.0f, 1e-3);
}
