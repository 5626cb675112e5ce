// Contact and trigger calls: when they come, once per pair of colliders, to both sides, with
// the other collider and the other object told apart; and what removal and switching off do.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "support/GameFixture.h"

using namespace astro;
using namespace astro::test;

namespace {

// Builds small scenes from the test kit, steps the game and compares what each ContactLog wrote
// down with what should have happened. In a frame the physics steps come first, with contact calls
// made after a step once Box2D is unlocked, then update, and last the removal of destroyed
// objects. The probe behaviours below look at or change the scene at exact points of that order.
// Tests with a table of cases build a local TestGame for each case, so nothing left from one case
// can touch the next; the others use the game of the fixture.
class PhysicsContacts : public GameTest {
 protected:
  Scene& scene() { return game.scene(); }
  PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }
};

// Notes the first physics step after which the two colliders touch (read before the next step).
class TouchWatch : public Behaviour {
 public:
  // Both colliders must be set before the first physics step, since fixedUpdate uses them without
  // a check.
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  std::uint64_t firstTouchingStep = 0;
  std::uint64_t frame = 0;
  // Runs before the step of its turn, so a touch seen here was made by the step already counted.
  // If step 38 brings the colliders together, this notes 38 just before step 39. Zero means that
  // no touch has been seen yet.
  void fixedUpdate() override {
    if (firstTouchingStep == 0 && a->isTouching(*b)) {
      firstTouchingStep = scene().system<PhysicsWorld>().stepCount();
    }
  }
};

TEST_F(PhysicsContacts, twoCollidersOfOneBodyEnterAnAreaOncePerPairRightAfterTheStepThatSawIt) {
  GameObject& area = makeThing(scene(), "estrela", {4.0f, 0.0f});
  auto& areaCollider = area.addComponent<BoxCollider2D>(glm::vec2(1.0f));
  areaCollider.setTrigger(true);
  auto& areaLog = area.addComponent<ContactLog>();

  // The astronaut: a capsule (three pieces in Box2D) on its object and a circle on a child.
  GameObject& body = makeBody(scene(), "astronauta", {0.0f, 0.0f});
  // Without gravity the body stays level with the area and crosses it in a straight line.
  body.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
  body.getComponent<Rigidbody2D>()->setVelocity({5.0f, 0.0f});
  auto& capsule = body.addComponent<CapsuleCollider2D>(glm::vec2(0.8f, 1.5f));
  GameObject& feet = scene().createObject("pe", &body);
  feet.addComponent<CircleCollider2D>(0.3f);
  auto& bodyLog = body.addComponent<ContactLog>();
  auto& watch = area.addComponent<TouchWatch>();
  watch.a = &areaCollider;
  watch.b = &capsule;

  // The area spans x from 3.5 to 4.5 and the capsule reaches 0.4 ahead of its body. At speed 5 it
  // enters with the body at 3.1, after about 0.62 s, and leaves at 4.9, after about 0.98 s, so two
  // seconds cover the whole crossing.
  game.stepSeconds(2.0);

  EXPECT_EQ(areaLog.count("triggerEnter", "astronauta"), 1);
  EXPECT_EQ(areaLog.count("triggerEnter", "pe"), 1);
  EXPECT_EQ(areaLog.count("triggerExit", "astronauta"), 1);
  EXPECT_EQ(areaLog.count("triggerExit", "pe"), 1);
  // Two colliders with one enter and one exit each make four calls. A count per Box2D piece would
  // give more, because the capsule has three.
  EXPECT_EQ(areaLog.calls.size(), 4u);
  // The body's object hears for its child's collider too.
  EXPECT_EQ(bodyLog.count("triggerEnter", "estrela"), 2);
  EXPECT_EQ(bodyLog.count("triggerExit", "estrela"), 2);
  EXPECT_EQ(feet.getComponents<ContactLog>().size(), 0u);

  // Points into the log's vector, which stays valid because the game is not stepped again and so
  // nothing more is added.
  const ContactCall* enter = nullptr;
  for (const auto& c : areaLog.calls) {
    EXPECT_TRUE(c.inFixedStep);
    EXPECT_FALSE(c.insideBox2D);
    if (c.kind == "triggerEnter" && c.collider == "astronauta") enter = &c;
  }
  ASSERT_NE(enter, nullptr);
  ASSERT_NE(watch.firstTouchingStep, 0u);
  // Equal step numbers mean the call came straight after the step that found the touch. A call
  // held back until after the following step would carry a number one higher.
  EXPECT_EQ(enter->step, watch.firstTouchingStep);
}

TEST_F(PhysicsContacts, solidContactsTellTheOtherColliderFromTheOtherObject) {
  GameObject& floor = makeThing(scene(), "chao", {0.0f, -0.5f});
  floor.tag = "chao";
  floor.addComponent<BoxCollider2D>(glm::vec2(20.0f, 1.0f));
  auto& floorLog = floor.addComponent<ContactLog>();

  GameObject& enemy = makeBody(scene(), "inimigo", {0.0f, 1.0f});
  enemy.tag = "inimigo";
  // Keeps the foot flat as it lands, so that the normal stays vertical.
  enemy.getComponent<Rigidbody2D>()->setFreezeRotation(true);
  GameObject& foot = scene().createObject("pe", &enemy);
  foot.tag = "peInimigo";
  // The only collider of the enemy sits on this child while the body is on the parent, which is
  // what makes the other collider and the other object differ. The underside of the foot starts at
  // 1 - 0.5 - 0.1 = 0.4, above a floor whose top is at 0.
  foot.transform().setLocalPosition({0.0f, -0.5f, 0.0f});
  foot.addComponent<BoxCollider2D>(glm::vec2(0.5f, 0.2f));
  auto& footLog = foot.addComponent<ContactLog>();
  auto& enemyLog = enemy.addComponent<ContactLog>();

  game.stepSeconds(1.0);

  ASSERT_EQ(floorLog.count("collisionEnter"), 1);
  const ContactCall& seenByFloor = floorLog.calls[0];
  EXPECT_EQ(seenByFloor.collider, "pe");
  EXPECT_EQ(seenByFloor.object, "inimigo");
  EXPECT_EQ(seenByFloor.ownCollider, "chao");
  EXPECT_NEAR(seenByFloor.normal.y, -1.0f, 1e-4f);  // from the enemy toward the floor
  EXPECT_GE(seenByFloor.contactCount, 1);

  // The collider's own object and its body's object both hear, once each.
  for (ContactLog* log : {&footLog, &enemyLog}) {
    ASSERT_EQ(log->count("collisionEnter"), 1);
    EXPECT_EQ(log->calls[0].collider, "chao");
    EXPECT_EQ(log->calls[0].object, "chao");
    EXPECT_EQ(log->calls[0].ownCollider, "pe");
    // The normal points toward the side that receives the call, so it is +1 here and -1 for the
    // floor in the same contact.
    EXPECT_NEAR(log->calls[0].normal.y, 1.0f, 1e-4f);
  }
}

TEST_F(PhysicsContacts, theCollisionRecordNamesTagsAndSpeed) {
  // Sits on the floor, so the tags it copies are those of the other side: the boot that touched
  // and the player whose body carries it.
  struct Seen : Behaviour {
    std::string colliderTag, objectTag;
    glm::vec2 relativeVelocity{0.0f};
    void onCollisionEnter(const Collision2D& c) override {
      colliderTag = c.colliderTag();
      objectTag = c.objectTag();
      relativeVelocity = c.relativeVelocity;
    }
  };
  GameObject& floor = makeThing(scene(), "chao", {0.0f, -0.5f});
  floor.addComponent<BoxCollider2D>(glm::vec2(20.0f, 1.0f));
  auto& seen = floor.addComponent<Seen>();
  GameObject& player = makeBody(scene(), "astronauta", {0.0f, 1.0f});
  player.tag = "Player";
  GameObject& boot = scene().createObject("bota", &player);
  boot.tag = "bota";
  boot.addComponent<BoxCollider2D>(glm::vec2(1.0f));
  player.getComponent<Rigidbody2D>()->setVelocity({0.0f, -4.0f});
  game.stepSeconds(0.5);
  EXPECT_EQ(seen.colliderTag, "bota");
  EXPECT_EQ(seen.objectTag, "Player");
  // The velocity is that of the other side relative to the receiver. The player starts at -4 and
  // gravity adds to that before the landing, so the value must be below -4.
  EXPECT_LT(seen.relativeVelocity.y, -4.0f);  // the falling body, seen from the floor
}

// Crosses three kinds of camera with three kinds of area. Box2D by itself makes contacts only when
// at least one of the two bodies is dynamic, so pairs such as a bodyless camera and a static area
// are the ones most easily lost.
TEST_F(PhysicsContacts, theCameraColliderWakesEveryKindOfTriggerArea) {
  enum class Kind { NoBody, Kinematic, Dynamic, Static };
  struct Case {
    const char* name;
    Kind camera;
  };
  const Case cases[] = {{"camera without a body", Kind::NoBody},
                        {"camera on a kinematic body", Kind::Kinematic},
                        {"camera on a weightless dynamic body", Kind::Dynamic}};
  const std::pair<const char*, Kind> areas[] = {
      {"on a static body", Kind::Static}, {"on a dynamic body", Kind::Dynamic}, {"without a body", Kind::NoBody}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case keeps the camera of one case from waking the areas of another.
    TestGame local;
    Scene& s = local.scene();
    std::vector<ContactLog*> logs;
    float x = 5.0f;
    for (const auto& [name, kind] : areas) {
      GameObject& zone = makeThing(s, name, {x, 0.0f});
      x += 5.0f;
      if (kind != Kind::NoBody) {
        auto& rb = zone.addComponent<Rigidbody2D>(kind == Kind::Static ? BodyType2D::Static : BodyType2D::Dynamic);
        // Keeps a dynamic area from falling out of the path of the camera.
        rb.setGravityScale(0.0f);
      }
      zone.addComponent<BoxCollider2D>(glm::vec2(1.0f)).setTrigger(true);
      // Filled in the order of the areas, so logs[i] belongs to areas[i] in the checks below.
      logs.push_back(&zone.addComponent<ContactLog>());
    }
    GameObject& camera = makeThing(s, "MainCamera", {0.0f, 0.0f});
    camera.tag = "MainCamera";
    if (c.camera != Kind::NoBody) {
      auto& rb =
          camera.addComponent<Rigidbody2D>(c.camera == Kind::Kinematic ? BodyType2D::Kinematic : BodyType2D::Dynamic);
      rb.setGravityScale(0.0f);
    }
    camera.addComponent<BoxCollider2D>(glm::vec2(2.0f, 2.0f)).setTrigger(true);
    // The camera is moved through its transform, not by a body velocity, so the physics has to
    // follow a position set by code.
    camera.addComponent<Mover>().speed = {10.0f, 0.0f};
    auto& cameraLog = camera.addComponent<ContactLog>();

    // At 10 units a second the camera goes from 0 to about 25. The last area ends at 15.5 and the
    // back edge of the camera is then near 24, so all three areas have been entered and left.
    local.stepSeconds(2.5);

    for (size_t i = 0; i < logs.size(); ++i) {
      SCOPED_TRACE(areas[i].first);
      EXPECT_EQ(logs[i]->count("triggerEnter", "MainCamera"), 1);
      EXPECT_EQ(logs[i]->count("triggerExit", "MainCamera"), 1);
      EXPECT_EQ(cameraLog.count("triggerEnter", areas[i].first), 1);
    }
  }
}

// Removes an object from inside a contact call, and looks at it again later in the frame.
class Bullet : public Behaviour {
 public:
  // Points at a flag owned by the test, which can still be read once the bullet is gone. It must
  // be set before the first contact.
  bool* hit = nullptr;
  void onCollisionEnter(const Collision2D&) override {
    *hit = true;
    // The object stays in the scene until the end of the frame, so behaviours that run later in
    // the frame still find it.
    gameObject().destroy();
  }
};

class Target : public Behaviour {
 public:
  // The handle turns false once the object is removed. The plain collider pointers below do not,
  // so they may only be used while the bullet exists.
  Handle<GameObject> bullet;
  Collider2D* own = nullptr;
  Collider2D* bulletCollider = nullptr;
  std::uint64_t hitFrame = 0;
  bool sawBulletInUpdate = false;
  bool stillTouchingInUpdate = false;
  void onCollisionEnter(const Collision2D&) override { hitFrame = time().frameCount; }
  void update() override {
    // Looks only in the frame of the hit. In a later frame the bullet's collider would already be
    // destroyed and the pointer to it dangling.
    if (hitFrame != time().frameCount) return;
    sawBulletInUpdate = bullet && scene().findByName("bala") == bullet.get();
    stillTouchingInUpdate = own->isTouching(*bulletCollider);
  }
};

TEST_F(PhysicsContacts, removingAnObjectInsideAContactCallIsSafeAndTheOtherSideSeesTheEnd) {
  GameObject& wall = makeThing(scene(), "parede", {3.0f, 0.0f});
  auto& wallCollider = wall.addComponent<BoxCollider2D>(glm::vec2(1.0f, 4.0f));
  auto& wallLog = wall.addComponent<ContactLog>();
  auto& target = wall.addComponent<Target>();

  GameObject& bullet = makeBody(scene(), "bala", {0.0f, 0.0f});
  auto* rb = bullet.getComponent<Rigidbody2D>();
  rb->setGravityScale(0.0f);
  rb->setVelocity({10.0f, 0.0f});
  auto& bulletCollider = bullet.addComponent<CircleCollider2D>(0.2f);
  bool hit = false;
  bullet.addComponent<Bullet>().hit = &hit;
  target.bullet = bullet.handle();
  target.own = &wallCollider;
  target.bulletCollider = &bulletCollider;

  // The limit of 120 frames turns a missed hit into a failed check instead of an endless loop. The
  // bullet needs about 0.23 s to bring its front edge from 0.2 to the wall's face at 2.5.
  int frames = 0;
  while (!hit && frames++ < 120) game.stepFrames(1);
  ASSERT_TRUE(hit);
  // That frame has ended: the bullet is gone, and the wall heard the end at the removal.
  EXPECT_FALSE(target.bullet);
  EXPECT_TRUE(target.sawBulletInUpdate);
  EXPECT_TRUE(target.stillTouchingInUpdate);
  ASSERT_EQ(wallLog.calls.size(), 2u);
  EXPECT_EQ(wallLog.calls[0].kind, "collisionEnter");
  EXPECT_EQ(wallLog.calls[1].kind, "collisionExit");
  EXPECT_EQ(wallLog.calls[1].collider, "bala");
  // The exit comes in the same frame as the enter but outside the physics step, which places it at
  // the removal and not at some later step.
  EXPECT_EQ(wallLog.calls[1].frame, wallLog.calls[0].frame);
  EXPECT_FALSE(wallLog.calls[1].inFixedStep);

  // Further steps must not report the end of the same contact a second time.
  game.stepSeconds(0.5);
  EXPECT_EQ(wallLog.calls.size(), 2u);
}

TEST_F(PhysicsContacts, switchingOffEndsContactsAtOnceAndSwitchingOnStartsThemAgain) {
  enum class How { DisableCollider, HideObject, RemoveCollider };
  const std::pair<const char*, How> cases[] = {{"collider switched off", How::DisableCollider},
                                               {"object hidden", How::HideObject},
                                               {"collider removed", How::RemoveCollider}};
  for (const auto& [name, how] : cases) {
    SCOPED_TRACE(name);
    TestGame local;
    Scene& s = local.scene();
    GameObject& zone = makeThing(s, "zona", {0.0f, 0.0f});
    zone.addComponent<BoxCollider2D>(glm::vec2(3.0f)).setTrigger(true);
    auto& zoneLog = zone.addComponent<ContactLog>();
    GameObject& guest = makeBody(s, "visita", {0.0f, 0.0f});
    // With no gravity the guest stays inside the zone, so only the switch below can end the
    // contact.
    guest.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
    auto& guestCollider = guest.addComponent<BoxCollider2D>(glm::vec2(1.0f));
    local.stepFrames(3);
    ASSERT_EQ(zoneLog.count("triggerEnter", "visita"), 1);

    switch (how) {
      case How::DisableCollider:
        guestCollider.setEnabled(false);
        break;
      case How::HideObject:
        guest.setActive(false);
        break;
      case How::RemoveCollider:
        guestCollider.destroy();
        break;
    }
    // Switching off and hiding end the contact on the spot; a removal at the end of the frame.
    EXPECT_EQ(zoneLog.count("triggerExit", "visita"), how == How::RemoveCollider ? 0 : 1);
    // One frame is enough for the removed collider to go, and the count of 1 also shows that the
    // other two ways do not report their exit again.
    local.stepFrames(1);
    EXPECT_EQ(zoneLog.count("triggerExit", "visita"), 1);
    local.stepFrames(3);
    // While the collider is off or gone, the overlap in space alone must not start a new contact.
    EXPECT_EQ(zoneLog.count("triggerEnter", "visita"), 1);

    switch (how) {
      case How::DisableCollider:
        guestCollider.setEnabled(true);
        break;
      case How::HideObject:
        guest.setActive(true);
        break;
      case How::RemoveCollider:
        // The old collider has been destroyed and its reference may not be used again, so this
        // case starts over with a new one.
        guest.addComponent<BoxCollider2D>(glm::vec2(1.0f));
        break;
    }
    local.stepFrames(3);
    EXPECT_EQ(zoneLog.count("triggerEnter", "visita"), 2);
  }
}

// Switches off its own collider when hit, as a dying enemy does, inside the contact call.
class DiesOnContact : public Behaviour {
 public:
  // Acts on its own side of the contact while the calls for that contact are still being handed
  // out.
  void onCollisionEnter(const Collision2D& c) override { c.ownCollider->setEnabled(false); }
};

TEST_F(PhysicsContacts, eachSideHearsAnExitForEveryEnterEvenWhenAColliderGoesMidCall) {
  GameObject& floor = makeThing(scene(), "chao", {0.0f, -0.5f});
  floor.addComponent<BoxCollider2D>(glm::vec2(20.0f, 1.0f));
  auto& floorLog = floor.addComponent<ContactLog>();
  for (int i = 0; i < 4; ++i) {
    // The enemies stand at x = -3, -1, 1 and 3, just above a floor that reaches from -10 to 10.
    GameObject& enemy = makeBody(scene(), "inimigo" + std::to_string(i), {-3.0f + 2.0f * static_cast<float>(i), 0.6f});
    enemy.addComponent<CapsuleCollider2D>();
    // Half of them listen before dying, half die before listening.
    if (i % 2 == 0) enemy.addComponent<ContactLog>();
    // The order in which the components are added is the point of the test: on even enemies the
    // log comes before this behaviour, on odd ones after it.
    enemy.addComponent<DiesOnContact>();
    if (i % 2 == 1) enemy.addComponent<ContactLog>();
  }
  game.stepSeconds(1.0);
  // Whichever side dies first, the other side still hears the contact that killed it (a
  // bullet's own rule runs on the hit that kills a monster).
  EXPECT_EQ(floorLog.count("collisionEnter"), 4);
  EXPECT_EQ(floorLog.count("collisionEnter"), floorLog.count("collisionExit"));
  for (int i = 0; i < 4; ++i) {
    auto* log = scene().findByName("inimigo" + std::to_string(i))->getComponent<ContactLog>();
    // For odd enemies the collider may already be off when the log's turn comes, yet the enter
    // must still arrive, and its exit too.
    EXPECT_EQ(log->count("collisionEnter"), 1) << i;
    EXPECT_EQ(log->count("collisionEnter"), log->count("collisionExit")) << i;
  }
  // The enemies fell through once their colliders went.
  EXPECT_LT(scene().findByName("inimigo0")->transform().position().y, -1.0f);
}

TEST_F(PhysicsContacts, layersThatIgnoreEachOtherMakeNoContacts) {
  int ghosts = layers::fromName("Fantasma");
  // Switches off this one pair of layers. The floor is left on the default layer, so the ghost
  // should drop through it.
  world().ignoreLayerCollision(ghosts, layers::kDefault);
  GameObject& floor = makeThing(scene(), "chao", {0.0f, -0.5f});
  floor.addComponent<BoxCollider2D>(glm::vec2(20.0f, 1.0f));
  auto& floorLog = floor.addComponent<ContactLog>();
  GameObject& ghost = makeBody(scene(), "fantasma", {0.0f, 1.0f});
  ghost.layer = ghosts;
  ghost.addComponent<BoxCollider2D>();
  game.stepSeconds(1.0);
  EXPECT_EQ(floorLog.calls.size(), 0u);
  // The floor's underside is at -1, so a lower position shows that the ghost went right through
  // and did not just sink in.
  EXPECT_LT(ghost.transform().position().y, -1.0f);
  EXPECT_FALSE(world().layersCollide(ghosts, layers::kDefault));
  // Ignoring the default layer must leave ghosts able to collide with each other.
  EXPECT_TRUE(world().layersCollide(ghosts, ghosts));
}

TEST_F(PhysicsContacts, aColliderPassesThroughTaggedObjectsYetBothSidesHearTheContact) {
  GameObject& floor = makeThing(scene(), "chao", {0.0f, -0.5f});
  floor.addComponent<BoxCollider2D>(glm::vec2(20.0f, 1.0f));
  // Kinematic, so the wall neither falls nor gets pushed, and the path of the ball tests only the
  // tag rule.
  GameObject& wall = makeBody(scene(), "parede", {3.0f, 1.0f}, BodyType2D::Kinematic);
  wall.tag = "inimigo";
  wall.addComponent<BoxCollider2D>(glm::vec2(1.0f, 2.0f));
  auto& wallLog = wall.addComponent<ContactLog>();
  GameObject& ball = makeBody(scene(), "bola", {0.0f, 1.0f});
  ball.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
  ball.addComponent<CircleCollider2D>(0.25f).setPassThroughTags({"inimigo"});
  ball.addComponent<Runner>().speed = 4.0f;
  auto& ballLog = ball.addComponent<ContactLog>();
  game.stepSeconds(2.0);
  // At speed 4 the ball reaches about x = 8 in two seconds. A solid wall, whose near face is at
  // 2.5, would hold it at about 2.25.
  EXPECT_GT(ball.transform().position().x, 7.0f) << "through the wall";
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 1e-4f);
  EXPECT_EQ(ballLog.count("collisionEnter", "parede"), 1);
  EXPECT_EQ(ballLog.count("collisionExit", "parede"), 1);
  EXPECT_EQ(wallLog.count("collisionEnter", "bola"), 1);
  // Anything else still stops it.
  ball.getComponent<Runner>()->speed = 0.0f;
  // The ball now drops from a height of 1 at about x = 8, still over the floor, and rests with its
  // centre one radius, 0.25, above the top.
  ball.getComponent<Rigidbody2D>()->setGravityScale(1.0f);
  game.stepSeconds(1.0);
  EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f) << "on the floor";
  EXPECT_EQ(ballLog.count("collisionEnter", "chao"), 1);
}

TEST_F(PhysicsContacts, aPausedGameStepsNoPhysics) {
  GameObject& ball = makeBody(scene(), "bola", {0.0f, 5.0f});
  ball.addComponent<CircleCollider2D>();
  // Lets the ball begin to fall, so that a physics step during the pause would show in its height.
  game.stepFrames(2);
  std::uint64_t steps = world().stepCount();
  float y = ball.transform().position().y;
  game.setTimeScale(0.0f);
  game.stepSeconds(1.0);
  EXPECT_EQ(world().stepCount(), steps);
  // Exact equality is right here: with no step run, nothing may have changed the height at all.
  EXPECT_EQ(ball.transform().position().y, y);
}

}  // namespace
