// The slider joint: a body held on a line through the world, pushed by its motor, stopped by
// its limits.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "support/GameFixture.h"

using namespace astro;
using namespace astro::test;

namespace {

// Drives bodies along a slider joint's line and checks how far, how fast and how straight they go.
// The platform helper makes a body with a box, adds the joint, sets its angle in degrees and
// starts the motor at 3 units/s with a force of up to 100; the tests then change limits, motor or
// load and read the joint and the transform after a run. Gravity stays on unless a test turns it
// off, so an upward motor has to carry the weight as well.
class Slider : public GameTest {
 protected:
  GameObject& platform(float angle, glm::vec2 at = {2.0f, 1.0f}) {
    GameObject& p = makeBody(game.scene(), "plataforma", at);
    p.addComponent<BoxCollider2D>(glm::vec2(3.0f, 0.5f));
    auto& joint = p.addComponent<SliderJoint2D>();
    joint.setAngle(angle);
    joint.setUseMotor(true);
    joint.setMotor(3.0f, 100.0f);
    return p;
  }
};

TEST_F(Slider, theMotorDrivesTheBodyAlongTheLineAtItsSpeed) {
  // Each direction is the cosine and sine of its angle, with length 1. The dot product below
  // therefore gives the distance along the line, and the cross product the distance away from it.
  const std::pair<float, glm::vec2> cases[] = {
      {0.0f, {1, 0}}, {90.0f, {0, 1}}, {180.0f, {-1, 0}}, {45.0f, {0.7071f, 0.7071f}}};
  for (const auto& [angle, direction] : cases) {
    SCOPED_TRACE(angle);
    TestGame local;
    GameObject& p = makeBody(local.scene(), "plataforma", {2.0f, 1.0f});
    p.addComponent<BoxCollider2D>(glm::vec2(3.0f, 0.5f));
    auto& joint = p.addComponent<SliderJoint2D>();
    joint.setAngle(angle);
    joint.setUseMotor(true);
    joint.setMotor(3.0f, 100.0f);
    local.stepSeconds(1.0);
    glm::vec2 moved = p.transform().position2D() - glm::vec2(2.0f, 1.0f);
    // One second at 3 units/s. At 45 degrees, for example, the body moves by about 2.12 in both x
    // and y.
    EXPECT_NEAR(glm::dot(moved, direction), 3.0f, 0.15f);
    EXPECT_NEAR(std::abs(moved.x * direction.y - moved.y * direction.x), 0.0f, 1e-3f);  // on the line
    EXPECT_NEAR(joint.jointSpeed(), 3.0f, 1e-2f);
    EXPECT_NEAR(joint.jointTranslation(), glm::dot(moved, direction), 1e-3f);
    EXPECT_EQ(p.transform().eulerAngles().z, 0.0f);
  }
}

TEST_F(Slider, limitsStopTheBodyAndAWeakMotorCannotLiftAHeavyLoad) {
  GameObject& p = platform(0.0f);
  auto* joint = p.getComponent<SliderJoint2D>();
  joint->setUseLimits(true);
  // The motor needs about 0.67 s to reach the upper limit of 2 and keeps pushing after that. The
  // body started at x 2, so it has to stand at 4.
  joint->setLimits(-1.0f, 2.0f);
  game.stepSeconds(2.0);
  EXPECT_NEAR(joint->jointTranslation(), 2.0f, 0.02f);
  EXPECT_NEAR(p.transform().position().x, 4.0f, 0.02f);

  GameObject& lift = makeBody(game.scene(), "elevador", {10.0f, 0.0f});
  lift.getComponent<Rigidbody2D>()->setMass(10.0f);  // weighs 98.1
  auto& up = lift.addComponent<SliderJoint2D>();
  up.setAngle(90.0f);
  up.setUseMotor(true);
  // A force of 39 against a weight of 98.1 leaves the lift sinking, although the motor is asked
  // for 3 units/s upward.
  up.setMotor(3.0f, 39.0f);
  game.stepSeconds(1.0);
  EXPECT_LT(lift.transform().position().y, 0.0f);
  up.setMotor(3.0f, 1000.0f);
  game.stepSeconds(1.0);
  // With 1000 the motor has about 900 to spare on a mass of 10, or 90 units/s², enough to turn the
  // sinking lift round and reach its speed well within the second.
  EXPECT_GT(lift.getComponent<Rigidbody2D>()->velocity().y, 2.9f);
}

TEST_F(Slider, aRiderOnALiftGoesUpWithItWithoutLeavingIt) {
  GameObject& lift = platform(90.0f, {0.0f, 0.0f});
  lift.tag = "plataforma";
  lift.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
  // A motor at speed 0 with a large force works as a brake. It holds the lift still under the
  // rider's weight while the rider drops the last 0.05 and settles.
  lift.getComponent<SliderJoint2D>()->setMotor(0.0f, 1000.0f);
  GameObject& rider = makeBody(game.scene(), "astronauta", {0.0f, 1.05f});
  rider.getComponent<Rigidbody2D>()->setGravityScale(3.0f);
  rider.getComponent<Rigidbody2D>()->setFreezeRotation(true);
  rider.addComponent<BoxCollider2D>(glm::vec2(0.8f, 1.5f));
  auto& log = rider.addComponent<ContactLog>();
  game.stepSeconds(0.5);
  ASSERT_EQ(log.count("collisionEnter"), 1);
  // Riding as the astronaut does: made a child of the platform it stands on.
  rider.transform().setParent(&lift.transform(), true);
  // Measured once the rider is at rest and made a child. The loop holds it to this distance in
  // every frame, so even a brief hop or sinking in would be caught.
  float gap = rider.transform().position().y - lift.transform().position().y;

  lift.getComponent<SliderJoint2D>()->setMotor(3.0f, 1000.0f);
  for (int frame = 0; frame < 120; ++frame) {
    game.stepFrames(1);
    ASSERT_NEAR(rider.transform().position().y - lift.transform().position().y, gap, 0.02f) << frame;
  }
  // Two seconds at 3 units/s make about 6, so the lift did move while the gap held.
  EXPECT_GT(lift.transform().position().y, 5.5f);
  EXPECT_EQ(log.count("collisionExit"), 0);
}

TEST_F(Slider, aJointWithoutABodyWaitsAndSaysSo) {
  GameObject& o = makeThing(game.scene(), "trilho", {0.0f, 0.0f});
  auto& joint = o.addComponent<SliderJoint2D>();
  game.stepFrames(3);
  EXPECT_FALSE(joint.connected());
  // Three frames pass without a body but only one error is logged: the joint reports its wait once
  // and does not repeat it each frame.
  EXPECT_EQ(game.log().texts(LogLevel::Error).size(), 1u);
  o.addComponent<Rigidbody2D>();
  game.stepFrames(1);
  EXPECT_TRUE(joint.connected());
}

}  // namespace
