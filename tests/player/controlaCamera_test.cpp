// The camera zooms out above 17 units/s and back in below 16, and holds while paused.
#include "player/controlaCamera.h"

#include <gtest/gtest.h>

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/CameraRig.h"
#include "player/cenaDeTeste.h"

using namespace astro;

// Each case sets the size and speed by hand and then runs 0.2 seconds. Starting at 5.5, a speed of
// 18 gives 5.5 + 0.2 * 2 = 5.9, and 15.9 takes 6.0 down to 5.8.
TEST(controlaCamera, zoomsByTheSpeedOfTheFollowedBodyWithHoldBetweenThresholds) {
  astro::test::TestGame game;
  Rigidbody2D* corpo = nullptr;
  CameraRig* rig = nullptr;
  game.loadScene("t", [&](Scene& s) {
    GameObject& alvo = s.createObject("alvo");
    corpo = &alvo.addComponent<Rigidbody2D>(BodyType2D::Kinematic);
    rig = criaCameraDaFase(s, &alvo, 5.5f).getComponent<CameraRig>();
  });
  struct Case {
    float velocidade;
    float tamanhoAntes;
    float mudanca;  // per second
  };
  // The rows at exactly 17 and 16 expect no change, so both thresholds are strict. The last two
  // rows pin the limits: 5.5 does not shrink at a low speed and 6.5 does not grow at 30.
  for (const Case c :
       {Case{18.0f, 5.5f, 2.0f}, Case{17.0f, 6.0f, 0.0f}, Case{16.5f, 6.0f, 0.0f}, Case{16.0f, 6.0f, 0.0f},
        Case{15.9f, 6.0f, -1.0f}, Case{5.5f, 5.5f, 0.0f}, Case{30.0f, 6.5f, 0.0f}}) {
    rig->setOrthographicSize(c.tamanhoAntes);
    corpo->setVelocity({c.velocidade, 0.0f});
    game.stepSeconds(0.2);
    EXPECT_NEAR(rig->orthographicSize(), c.tamanhoAntes + 0.2f * c.mudanca, 0.02f) << c.velocidade;
  }
  rig->setOrthographicSize(5.5f);
  corpo->setVelocity({40.0f, 0.0f});
  // At 40 units/s the view would widen if game time ran, so the unchanged 5.5 shows that the zoom
  // follows scaled time.
  game.setTimeScale(0);
  game.stepSeconds(1.0);
  EXPECT_FLOAT_EQ(rig->orthographicSize(), 5.5f);
}
