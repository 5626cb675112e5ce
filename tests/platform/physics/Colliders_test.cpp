// Collider shapes as bodies rest on them and rays find them: sizes, offsets, scale, capsules
// built from circles and a box, polygons split into pieces, edges, and layers.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestKit.h"
#include "support/GameFixture.h"

using namespace astro;
using namespace astro::test;

namespace {

// Builds small scenes and checks at what height shapes come to rest and what rays report about
// them. Most tests use the fixture's game and its PhysicsWorld, while the resting test makes a new
// TestGame for each shape. Expected heights come from plain geometry: half a height, shifted by
// the offset and multiplied by the scale. Rays are cast straight down, so the first hit is the top
// of the highest collider that the layer mask and trigger flag let through.
class Colliders : public GameTest {
 protected:
  Scene& scene() { return game.scene(); }
  PhysicsWorld& world() { return scene().system<PhysicsWorld>(); }
};

TEST_F(Colliders, eachShapeRestsOnTheFloorAtItsOwnHeight) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> build;
    float restingY;  // of the body's origin, floor top at 0
  };
  const Case cases[] = {
      {"box", [](GameObject& o) { o.addComponent<BoxCollider2D>(glm::vec2(1.0f, 2.0f)); }, 1.0f},
      {"box with an offset",
       [](GameObject& o) {
         // The box is 1 high by default, so its bottom lies at 0.5 - 0.5 = 0, level with the
         // body's origin, which therefore rests on the floor line.
         o.addComponent<BoxCollider2D>().setOffset({0.0f, 0.5f});
       },
       0.0f},
      {"box on a scaled object",
       [](GameObject& o) {
         // The default height of 1 is scaled by 3, and half of that is 1.5.
         o.transform().setLocalScale({2.0f, 3.0f, 1.0f});
         o.addComponent<BoxCollider2D>();
       },
       1.5f},
      {"circle", [](GameObject& o) { o.addComponent<CircleCollider2D>(0.4f); }, 0.4f},
      {"vertical capsule", [](GameObject& o) { o.addComponent<CapsuleCollider2D>(glm::vec2(0.5f, 2.0f)); }, 1.0f},
      {"horizontal capsule",
       [](GameObject& o) { o.addComponent<CapsuleCollider2D>(glm::vec2(2.0f, 0.5f), CapsuleDirection2D::Horizontal); },
       0.25f},
      {"capsule shorter than wide (a circle)",
       [](GameObject& o) { o.addComponent<CapsuleCollider2D>(glm::vec2(1.0f, 0.6f)); }, 0.5f},
      {"triangle",
       [](GameObject& o) {
         o.addComponent<PolygonCollider2D>(std::vector<glm::vec2>{{-1, 0}, {1, 0}, {0, 1}});
       },
       0.0f},
      {"concave L, clockwise",
       [](GameObject& o) {
         // The inner corner at (1, 0) makes the outline concave, and Box2D polygons must be
         // convex, so it has to be split. The lowest points are at y = -1, which holds the origin
         // at 1.
         o.addComponent<PolygonCollider2D>(std::vector<glm::vec2>{{0, -1}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, -1}});
       },
       1.0f},
      {"ten-cornered polygon",
       [](GameObject& o) {
         // Ten corners are more than the eight a Box2D polygon takes by default, so this ring
         // needs splitting although it is convex.
         std::vector<glm::vec2> ring;
         for (int i = 0; i < 10; ++i) {
           // Corners 7 and 8 fall at 252 and 288 degrees, both with sine -0.951. They form the
           // flat bottom side, and cos(18°) = 0.951 is the resting height.
           float a = glm::radians(36.0f * static_cast<float>(i));  // a flat side at the bottom
           ring.emplace_back(std::cos(a), std::sin(a));
         }
         o.addComponent<PolygonCollider2D>(ring);
       },
       std::cos(glm::radians(18.0f))},
      {"open edge",
       [](GameObject& o) {
         o.addComponent<EdgeCollider2D>(std::vector<glm::vec2>{{-1, -0.5f}, {1, -0.5f}});
       },
       0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so that no earlier body is left on the floor to land on.
    TestGame local;
    Scene& s = local.scene();
    GameObject& floor = makeThing(s, "chao", {0.0f, -0.5f});
    floor.addComponent<BoxCollider2D>(glm::vec2(40.0f, 1.0f));
    GameObject& body = makeBody(s, "corpo", {0.0f, 3.0f});
    // A body free to turn could tip over and settle at a height that says nothing about the shape
    // as built.
    body.getComponent<Rigidbody2D>()->setFreezeRotation(true);
    c.build(body);
    local.stepSeconds(3.0);
    // Box2D keeps polygons a skin apart (about 0.01 each, minus its slop).
    EXPECT_NEAR(body.transform().position().y, c.restingY, 0.03f);
    // Near-zero speed shows that the body lies still and was not merely passing this height.
    EXPECT_NEAR(body.getComponent<Rigidbody2D>()->velocity().y, 0.0f, 1e-3f);
  }
}

TEST_F(Colliders, aSelfCrossingOutlineIsRefusedWithTheObjectsName) {
  GameObject& o = makeThing(scene(), "laco", {0.0f, 0.0f});
  // The sides (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5, 0.5), so the outline encloses no single
  // simple area.
  o.addComponent<PolygonCollider2D>(std::vector<glm::vec2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}});
  game.stepFrames(2);
  auto errors = game.log().texts(LogLevel::Error);
  // Two frames were stepped but one error is expected: the refusal must not be repeated each
  // frame.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"laco\""), std::string::npos);
  EXPECT_FALSE(world().raycast({0.5f, 2.0f}, {0.0f, -1.0f}, 4.0f));
}

TEST_F(Colliders, aChangedSizeTakesEffectBeforeTheNextQuery) {
  GameObject& o = makeThing(scene(), "caixa", {0.0f, 0.0f});
  auto& box = o.addComponent<BoxCollider2D>(glm::vec2(1.0f));
  EXPECT_NEAR(world().raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).point.y, 0.5f, 0.02f);
  box.setSize({1.0f, 4.0f});
  // No frame is stepped after setSize, so the query itself must see the new shape: the top moves
  // from 1/2 to 4/2 = 2.
  EXPECT_NEAR(world().raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).point.y, 2.0f, 0.02f);
}

TEST_F(Colliders, rayCastsSeeOnlyTheLayersAskedFor) {
  int enemies = layers::fromName("Inimigos");
  GameObject& floor = makeThing(scene(), "chao", {0.0f, -0.5f});
  floor.tag = "chao";
  floor.addComponent<BoxCollider2D>(glm::vec2(10.0f, 1.0f));
  GameObject& enemy = makeThing(scene(), "inimigo", {0.0f, 1.0f});
  enemy.layer = enemies;
  enemy.addComponent<BoxCollider2D>(glm::vec2(1.0f));
  GameObject& zone = makeThing(scene(), "zona", {0.0f, 3.0f});
  zone.addComponent<BoxCollider2D>(glm::vec2(1.0f)).setTrigger(true);

  // The tops, from high to low, are the zone at 3 + 0.5, the enemy at 1 + 0.5 and the floor at
  // -0.5 + 0.5. Each case expects the highest one that its mask and trigger flag allow.
  struct Case {
    const char* name;
    std::uint32_t mask;
    bool triggers;
    const char* hit;  // nullptr: nothing
    float y;
  };
  const Case cases[] = {
      {"Default", layers::mask({"Default"}), true, "zona", 3.5f},
      {"Default, no triggers", layers::mask({"Default"}), false, "chao", 0.0f},
      {"enemies", layers::mask({"Inimigos"}), true, "inimigo", 1.5f},
      {"Default and enemies, no triggers", layers::mask({"Default", "Inimigos"}), false, "inimigo", 1.5f},
      {"a layer nothing is on", layers::mask({"Water"}), true, nullptr, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 2 on purpose: distances must still come out in world units, such as
    // 5 - 3.5 = 1.5 for the zone.
    RaycastHit2D hit = world().raycast({0.0f, 5.0f}, {0.0f, -2.0f}, 10.0f, c.mask, c.triggers);
    if (!c.hit) {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, c.hit);
    EXPECT_NEAR(hit.point.y, c.y, 0.02f);
    EXPECT_NEAR(hit.distance, 5.0f - c.y, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // None of these objects was given a Rigidbody2D, so a hit has a collider but no body.
    EXPECT_EQ(hit.rigidbody, nullptr);
  }
  // Too short, no direction or no length: nothing.
  EXPECT_FALSE(world().raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 1.0f));
  EXPECT_FALSE(world().raycast({0.0f, 5.0f}, {0.0f, 0.0f}, 10.0f));
  EXPECT_FALSE(world().raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 0.0f));
}

TEST_F(Colliders, theFloorProbeFindsTheGroundBelowAWalkingEnemy) {
  makeTileFloor(scene(), 10);
  GameObject& enemy = makeBody(scene(), "inimigo", {2.0f, 0.6f});
  enemy.layer = layers::fromName("Inimigos");
  enemy.getComponent<Rigidbody2D>()->setFreezeRotation(true);
  enemy.addComponent<CapsuleCollider2D>();
  GameObject& groundCheck = scene().createObject("groundCheck", &enemy);
  groundCheck.transform().setLocalPosition({0.4f, -0.4f, 0.0f});
  game.stepSeconds(0.5);
  // Reads the child's position on every call, so the ray follows the enemy. The mask leaves out
  // the enemy's own layer, so its capsule cannot be taken for ground.
  auto probe = [&] {
    return world().raycast(groundCheck.transform().position2D(), {0.0f, -1.0f}, 0.5f, layers::mask({"Default"}));
  };
  RaycastHit2D hit = probe();
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().tag, "chao");
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The floor spans x = 0 to 10, and the probe hangs 0.4 ahead of the body: 9.8 + 0.4 = 10.2, just
  // beyond the last tile.
  enemy.transform().setPosition({9.8f, 0.6f, 0.0f});  // the probe now hangs past the edge
  game.stepFrames(2);
  EXPECT_FALSE(probe());
}

}  // namespace
