// Bodies and transforms in step: physics writes objects, code moves bodies, riding on moving
// objects, mass and impulses, gravity, and bodies kept across a scene load.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "support/GameFixture.h"

using namespace astro;
using namespace astro::test;

namespace {

// Checks that a body and its object's transform stay in step whichever side makes the change.
// Tests set up a body, change it through the Rigidbody2D or the transform, run the game, and read
// the result from the other side. Changes to a transform or a collider are given at least a frame
// before their effect is read, while an impulse must show at once. Positions are compared with
// tolerances, because physics moves in steps of 0.02 s that do not line up with frames.
class Bodies : public GameTest {
 protected:
  Scene& scene() { return game.scene(); }
  PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }
};

TEST_F(Bodies, aFallingBodyWritesItsTransformAndCodeMovesItBack) {
  GameObject& ball = makeBody(scene(), "bola", {2.0f, 10.0f});
  // The depth of 3 is there to be kept: the body knows only x and y, so writing its position back
  // must leave z alone.
  ball.transform().setPosition({2.0f, 10.0f, 3.0f});
  ball.addComponent<CircleCollider2D>(0.5f);
  game.stepSeconds(1.0);
  // 50 steps of 0.02 s: y = 10 - g t² / 2 with Box2D's semi-implicit steps (a little further).
  float y = ball.transform().position().y;
  // Fifty such steps fall 9.81 · 0.02² · (50 · 51 / 2) ≈ 5.00 instead of the exact 4.905. The
  // tolerance of 0.15 leaves room for that difference of about 0.1.
  EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f * 1.0f, 0.15f);
  EXPECT_FLOAT_EQ(ball.transform().position().z, 3.0f);
  glm::vec2 speed = ball.getComponent<Rigidbody2D>()->velocity();

  // Setting the transform moves the body but must not stop it. At roughly 10 units/s two frames
  // cost about 0.3 in height, hence a y still above 19.
  ball.transform().setPosition({-4.0f, 20.0f, 3.0f});
  game.stepFrames(2);
  EXPECT_NEAR(ball.transform().position().x, -4.0f, 1e-4f);
  EXPECT_GT(ball.transform().position().y, 19.0f);
  EXPECT_LT(ball.getComponent<Rigidbody2D>()->velocity().y, speed.y);  // kept and still falling
}

// The platform's top is at 0.25 and half the rider's height is 0.75, so the rider rests at y 1,
// where it starts.
TEST_F(Bodies, aBodyParentedToAPlatformMovedByCodeRidesAndLeavesCleanly) {
  const std::pair<const char*, bool> cases[] = {{"platform without a body", false}, {"kinematic platform", true}};
  for (const auto& [name, kinematic] : cases) {
    SCOPED_TRACE(name);
    TestGame local;
    Scene& s = local.scene();
    GameObject& platform = makeThing(s, "plataforma", {0.0f, 0.0f});
    platform.tag = "plataforma";
    if (kinematic) platform.addComponent<Rigidbody2D>(BodyType2D::Kinematic);
    platform.addComponent<BoxCollider2D>(glm::vec2(4.0f, 0.5f));
    GameObject& rider = makeBody(s, "astronauta", {0.0f, 1.0f});
    rider.getComponent<Rigidbody2D>()->setFreezeRotation(true);
    rider.getComponent<Rigidbody2D>()->setGravityScale(3.0f);
    rider.addComponent<BoxCollider2D>(glm::vec2(0.8f, 1.5f));
    local.stepSeconds(1.0);
    // Taken after a second of settling and before the ride, so that the distance carried does not
    // include any movement from landing.
    glm::vec2 start = rider.transform().position2D();

    rider.transform().setParent(&platform.transform(), true);
    platform.addComponent<Mover>().speed = {3.0f, 0.0f};
    local.stepSeconds(2.0);
    float carried = rider.transform().position().x - start.x;
    float moved = platform.transform().position().x;
    // One step of 0.02 s at 3 units/s is 0.06, just inside the tolerance of 0.07.
    EXPECT_NEAR(carried, moved, 0.07f);  // at most a physics step behind the platform
    EXPECT_NEAR(moved, 6.0f, 0.06f);
    EXPECT_NEAR(rider.transform().position().y, start.y, 0.01f);

    glm::vec2 before = rider.transform().position2D();
    rider.transform().setParent(nullptr, true);
    local.stepFrames(1);
    // Letting go of the parent must neither throw the rider nor shift it: its world position
    // carries over.
    EXPECT_NEAR(rider.transform().position().x, before.x, 0.07f);
    local.stepSeconds(1.0);
    // Off the platform's ride: only the platform goes on.
    EXPECT_NEAR(rider.transform().position().x, before.x, 0.07f);
    // The platform covers about 3 more units in that second. It slides out from under the rider on
    // the way, so only x is compared for the rider.
    EXPECT_GT(platform.transform().position().x, before.x + 2.5f);
  }
}

// An impulse of 40.2 must give 40.2, 20.1 and 80.4 units/s for masses of 1, 2 and 0.5.
TEST_F(Bodies, impulsesChangeVelocityByImpulseOverMass) {
  const float masses[] = {1.0f, 2.0f, 0.5f};
  for (float mass : masses) {
    SCOPED_TRACE(mass);
    GameObject& o = makeBody(scene(), "corpo", {0.0f, 0.0f});
    auto* rb = o.getComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>(glm::vec2(0.8f, 1.5f));  // its size does not change the mass
    rb->setMass(mass);
    rb->setGravityScale(0.0f);
    game.stepFrames(1);
    EXPECT_FLOAT_EQ(rb->mass(), mass);
    rb->setVelocity({0.0f, 0.0f});
    rb->addImpulse({0.0f, 40.2f});
    // Read with no frame in between, so the impulse has to act on the velocity at once and not at
    // the next step.
    EXPECT_NEAR(rb->velocity().y, 40.2f / mass, 1e-3f);
    o.destroy();
    // The removal takes effect at the end of a frame. Without this one the next body would be made
    // in the same place while the old one was still there.
    game.stepFrames(1);
  }
}

TEST_F(Bodies, automaticMassComesFromAreaAndDensity) {
  GameObject& o = makeBody(scene(), "corpo", {0.0f, 0.0f});
  auto* rb = o.getComponent<Rigidbody2D>();
  rb->setUseAutoMass(true);
  // The area is 2 · 3 = 6 and the density 0.5, which makes a mass of 3. The density is set after
  // the collider is added, so the mass has to follow the later change.
  o.addComponent<BoxCollider2D>(glm::vec2(2.0f, 3.0f)).setDensity(0.5f);
  game.stepFrames(2);
  EXPECT_NEAR(rb->mass(), 3.0f, 1e-3f);
}

TEST_F(Bodies, gravityScaleAndTheWorldsGravity) {
  EXPECT_EQ(world().gravity(), glm::vec2(0.0f, -9.81f));
  GameObject& light = makeBody(scene(), "leve", {0.0f, 0.0f});
  GameObject& heavy = makeBody(scene(), "pesado", {5.0f, 0.0f});
  GameObject& floating = makeBody(scene(), "flutua", {10.0f, 0.0f});
  heavy.getComponent<Rigidbody2D>()->setGravityScale(3.0f);
  floating.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
  game.stepSeconds(1.0);
  // One step changes this speed by about 0.2, four times the tolerance, so the check also holds
  // the run to exactly 50 steps in a second.
  EXPECT_NEAR(light.getComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.05f);
  EXPECT_NEAR(heavy.getComponent<Rigidbody2D>()->velocity().y, -29.43f, 0.1f);
  EXPECT_EQ(floating.getComponent<Rigidbody2D>()->velocity().y, 0.0f);

  // Set while the bodies are already falling, to show that a new gravity reaches existing ones: 20
  // · 0.5 s gives 10 units/s.
  world().setGravity({0.0f, -20.0f});
  light.getComponent<Rigidbody2D>()->setVelocity({0.0f, 0.0f});
  game.stepSeconds(0.5);
  EXPECT_NEAR(light.getComponent<Rigidbody2D>()->velocity().y, -10.0f, 0.05f);
}

TEST_F(Bodies, frozenRotationKeepsABodyUprightAndRotationWritesTheObjectsTurn) {
  GameObject& floor = makeThing(scene(), "chao", {0.0f, -0.5f});
  floor.addComponent<BoxCollider2D>(glm::vec2(20.0f, 1.0f));
  GameObject& upright = makeBody(scene(), "firme", {0.0f, 1.0f});
  upright.getComponent<Rigidbody2D>()->setFreezeRotation(true);
  upright.addComponent<BoxCollider2D>();
  GameObject& spinning = makeBody(scene(), "gira", {5.0f, 1.0f});
  spinning.addComponent<BoxCollider2D>();
  for (GameObject* o : {&upright, &spinning}) {
    // Pushing 2 toward +x at 0.5 above the centre gives an angular impulse of -1, which is
    // clockwise.
    o->getComponent<Rigidbody2D>()->addImpulseAtPoint({2.0f, 0.0f},
                                                      o->transform().position2D() + glm::vec2(0.0f, 0.5f));
  }
  // In 0.1 s the boxes fall only about 0.05 of the 0.5 below them, so the floor has no part in the
  // turn.
  game.stepFrames(6);
  EXPECT_EQ(upright.transform().eulerAngles().z, 0.0f);
  float turn = spinning.getComponent<Rigidbody2D>()->rotation();
  EXPECT_LT(turn, -1.0f);  // pushed at the top toward +x: turns clockwise
  float z = spinning.transform().eulerAngles().z;
  // The object's angle may be given as 0 to 360 while the body's is signed. An angle of 350, for
  // example, is read as -10 before the two are compared.
  EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, turn, 0.01f);
}

TEST_F(Bodies, aMirroredObjectMirrorsItsColliders) {
  GameObject& enemy = makeBody(scene(), "inimigo", {0.0f, 0.0f}, BodyType2D::Static);
  enemy.addComponent<BoxCollider2D>(glm::vec2(1.0f)).setOffset({2.0f, 0.0f});
  // Casts a new ray on each call, from x -5 toward +x, so the point found is the collider's left
  // face at that moment. The box spans 1.5 to 2.5 at first and -2.5 to -1.5 once mirrored.
  auto probe = [&] { return world().raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, 10.0f); };
  game.stepFrames(1);
  ASSERT_TRUE(probe());
  EXPECT_NEAR(probe().point.x, 1.5f, 0.02f);
  enemy.transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // the walking enemy's turn
  game.stepFrames(2);
  ASSERT_TRUE(probe());
  EXPECT_NEAR(probe().point.x, -2.5f, 0.02f);
  // The turn is undone before the scale is flipped. Both mirror x, so together they would cancel
  // out and put the box back on the right.
  enemy.transform().setEulerAngles({0.0f, 0.0f, 0.0f});
  enemy.transform().setLocalScale({-1.0f, 1.0f, 1.0f});  // the astronaut's flip
  game.stepFrames(2);
  EXPECT_NEAR(probe().point.x, -2.5f, 0.02f);
}

// Scene A has no floor and B does. Coming to rest at y 0.5, the circle's radius above B's floor,
// is possible only if the kept body takes part in B's physics.
TEST_F(Bodies, aBodyKeptAcrossASceneLoadJoinsTheNextWorld) {
  game.engine().registerScene("A", [](Scene&) {});
  game.engine().registerScene("B", [](Scene& s) {
    GameObject& floor = makeThing(s, "chao", {0.0f, -0.5f});
    floor.addComponent<BoxCollider2D>(glm::vec2(20.0f, 1.0f));
  });
  game.engine().loadSceneNow("A");
  GameObject& kept = makeBody(scene(), "musica", {0.0f, 3.0f});
  kept.addComponent<CircleCollider2D>(0.5f);
  // Must come before the load of B, while the object still belongs to the scene that is about to
  // go.
  game.engine().keepAcrossLoads(kept);
  game.stepFrames(2);
  game.engine().loadSceneNow("B");
  game.stepSeconds(2.0);
  EXPECT_NEAR(kept.transform().position().y, 0.5f, 0.03f);
}

}  // namespace
