// The physics step of a level-sized world, through the bridge and on Box2D alone: one running
// player, 40 walking enemies, a floor of 300 tiles and 20 trigger areas.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"

namespace {

// Two levels with one layout are built, left to settle and then stepped, one through the engine's
// components and one with direct Box2D calls, so comparing the two timings shows what the bridge
// adds. Start positions come from shared functions, and each level has its own Walk for the
// velocities. A step sets every walker's velocity, advances the world and only then counts the
// step, an order both levels must share to stay comparable.
constexpr int kFloorTiles = 300;
constexpr int kEnemies = 40;
constexpr int kAreas = 20;
constexpr float kStep = 0.02f;  // seconds
constexpr int kSettleSteps = 100;
constexpr float kPlayerSpeed = 5.5f;  // units per second
constexpr float kEnemySpeed = 1.5f;   // units per second
constexpr int kTurnEverySteps = 120;  // enemies turn around this often

// Enemy 0 starts at x = 6 and enemy 39 at x = 279, all within the 300 tiles of floor.
float enemyX(int i) {
  return 6.0f + 7.0f * static_cast<float>(i);
}
float areaX(int i) {
  return 10.0f + 14.0f * static_cast<float>(i);
}

// Both worlds are driven the same way: the player runs to and fro, the enemies walk.
struct Walk {
  int step = 0;
  float playerDirection = 1.0f;
  // The integer division changes value every 120 steps and the index shifts it, so neighbours walk
  // in opposite directions. In steps 0 to 119 enemy 0 goes right and enemy 1 left; from step 120
  // both are reversed. One leg is 2.4 s, or 3.6 units at full speed, so two facing neighbours 7
  // units apart can meet before they turn.
  float enemyVelocity(int i) const { return ((step / kTurnEverySteps + i) % 2 == 0 ? 1.0f : -1.0f) * kEnemySpeed; }
  // The direction is remembered between calls and changes only past a limit: above x = 295 it
  // becomes left, below x = 5 right. In between, the last choice holds.
  float playerVelocity(float playerX) {
    if (playerX > static_cast<float>(kFloorTiles) - 5.0f) playerDirection = -1.0f;
    if (playerX < 5.0f) playerDirection = 1.0f;
    return playerDirection * kPlayerSpeed;
  }
};

class BridgeLevel {
 public:
  BridgeLevel() {
    astro::log::setConsole(false);
    engine_.setHeadless(true);
    astro::Scene& scene = engine_.scene();
    astro::TileGrid floor;
    floor.width = kFloorTiles;
    floor.height = 1;
    floor.cells.assign(kFloorTiles, 1);
    astro::TileGroundOptions options;
    options.tag = "chao";
    astro::createTileGround(scene, floor, options);

    player_ = &addBody(scene, "astronauta", {2.0f, 0.76f}, 3.0f);
    player_->gameObject().addComponent<astro::BoxCollider2D>(glm::vec2(0.8f, 1.5f));
    for (int i = 0; i < kEnemies; ++i) {
      auto& enemy = addBody(scene, "inimigo", {enemyX(i), 0.51f}, 1.0f);
      enemy.gameObject().addComponent<astro::CapsuleCollider2D>(glm::vec2(0.5f, 1.0f));
      enemies_.push_back(&enemy);
    }
    for (int i = 0; i < kAreas; ++i) {
      astro::GameObject& star = scene.createObject("estrela");
      star.transform().setPosition({areaX(i), 1.5f, 0.0f});
      star.addComponent<astro::BoxCollider2D>(glm::vec2(1.0f)).setTrigger(true);
    }
    world_ = &scene.system<astro::PhysicsWorld>();
    // Settling also advances the walk: timing starts at step 100, 20 steps before the enemies
    // first turn, in both levels.
    for (int i = 0; i < kSettleSteps; ++i) step();
  }

  void step() {
    // Only the horizontal speed is imposed. Passing the current vertical speed back keeps gravity
    // and landings in the solver's hands.
    player_->setVelocity({walk_.playerVelocity(player_->position().x), player_->velocity().y});
    for (int i = 0; i < kEnemies; ++i) {
      enemies_[static_cast<size_t>(i)]->setVelocity(
          {walk_.enemyVelocity(i), enemies_[static_cast<size_t>(i)]->velocity().y});
    }
    // The physics world is stepped directly instead of through an engine frame, which keeps the
    // rest of the engine out of the timing.
    world_->fixedStep(kStep);
    ++walk_.step;
  }

  int bodies() { return world_->box2d().GetBodyCount() - 1; }  // less the joints' anchor
  int contacts() { return world_->box2d().GetContactCount(); }

 private:
  static astro::Rigidbody2D& addBody(astro::Scene& scene, const char* name, glm::vec2 at, float gravityScale) {
    astro::GameObject& o = scene.createObject(name);
    o.transform().setPosition({at, 0.0f});
    auto& rb = o.addComponent<astro::Rigidbody2D>();
    rb.setGravityScale(gravityScale);
    rb.setFreezeRotation(true);
    return rb;
  }

  // The pointers below lead into this engine's scene, so that scene must not be replaced while the
  // level is in use.
  astro::Engine engine_;
  astro::PhysicsWorld* world_ = nullptr;
  astro::Rigidbody2D* player_ = nullptr;
  std::vector<astro::Rigidbody2D*> enemies_;
  Walk walk_;
};

// The same world made directly in Box2D, with the shapes the bridge builds.
class RawLevel {
 public:
  RawLevel() : world_(b2Vec2(0.0f, -9.81f)) {
    b2BodyDef groundDef;
    b2Body* ground = world_.CreateBody(&groundDef);
    // One closed outline covers all 300 tiles, so there are no inner edges to catch on. The
    // corners run counter-clockwise, which makes a one-sided chain face outwards.
    b2Vec2 outline[4] = {{0, -1}, {kFloorTiles, -1}, {kFloorTiles, 0}, {0, 0}};
    b2ChainShape chain;
    chain.CreateLoop(outline, 4);
    fixture(ground, chain, 0.0f, false);

    // The box is 0.75 high on each side of its centre, so it starts 0.01 above the floor's top at
    // y = 0. The enemies, 0.5 each way from 0.51, start with the same gap.
    player_ = dynamicBody({2.0f, 0.76f}, 3.0f);
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.75f);
    fixture(player_, box, 1.0f, false);
    setMass(player_);
    for (int i = 0; i < kEnemies; ++i) {
      b2Body* enemy = dynamicBody({enemyX(i), 0.51f}, 1.0f);
      // Two circles of radius 0.25, centred 0.25 above and below the middle, plus a box of half
      // size 0.25 make a capsule 0.5 wide and 1 high, the size given to the bridge's collider.
      b2CircleShape end;
      end.m_radius = 0.25f;
      end.m_p.Set(0.0f, 0.25f);
      fixture(enemy, end, 1.0f, false);
      end.m_p.Set(0.0f, -0.25f);
      fixture(enemy, end, 1.0f, false);
      b2PolygonShape middle;
      middle.SetAsBox(0.25f, 0.25f);
      fixture(enemy, middle, 1.0f, false);
      setMass(enemy);
      enemies_.push_back(enemy);
    }
    for (int i = 0; i < kAreas; ++i) {
      // A dynamic body would fall, so the zero gravity scale is what keeps the area hanging at its
      // height.
      b2Body* area = dynamicBody({areaX(i), 1.5f}, 0.0f);
      b2PolygonShape square;
      square.SetAsBox(0.5f, 0.5f);
      fixture(area, square, 0.0f, true);
    }
    for (int i = 0; i < kSettleSteps; ++i) step();
  }

  void step() {
    player_->SetLinearVelocity({walk_.playerVelocity(player_->GetPosition().x), player_->GetLinearVelocity().y});
    for (int i = 0; i < kEnemies; ++i) {
      b2Body* e = enemies_[static_cast<size_t>(i)];
      e->SetLinearVelocity({walk_.enemyVelocity(i), e->GetLinearVelocity().y});
    }
    // The iteration counts are taken from the bridge's own constants, so a change there reaches
    // both benchmarks.
    world_.Step(kStep, astro::PhysicsWorld::kVelocityIterations, astro::PhysicsWorld::kPositionIterations);
    ++walk_.step;
  }

  int bodies() { return world_.GetBodyCount(); }
  int contacts() { return world_.GetContactCount(); }

 private:
  b2Body* dynamicBody(b2Vec2 at, float gravityScale) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.gravityScale = gravityScale;
    def.fixedRotation = true;
    def.angularDamping = 0.05f;
    return world_.CreateBody(&def);
  }
  // Box2D clones the shape when it creates the fixture, so callers may pass a local shape and
  // alter it for the next call.
  static void fixture(b2Body* body, const b2Shape& shape, float density, bool sensor) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = 0.4f;
    def.isSensor = sensor;
    body->CreateFixture(&def);
  }
  // Call this after the last fixture: adding one with density makes Box2D recompute the mass from
  // the shapes. The player's 0.8 by 1.5 box would otherwise weigh 1.2 instead of 1.
  static void setMass(b2Body* body) {
    b2MassData mass;
    body->GetMassData(&mass);
    mass.I = 0.0f;
    mass.mass = 1.0f;
    body->SetMassData(&mass);
  }

  b2World world_;
  b2Body* player_ = nullptr;
  std::vector<b2Body*> enemies_;
  Walk walk_;
};

void BM_PhysicsStepBridge(benchmark::State& state) {
  auto level = std::make_unique<BridgeLevel>();
  // Shown so a reader can see that the two worlds match when the timing starts.
  state.counters["bodies"] = level->bodies();
  state.counters["contacts"] = level->contacts();
  for (auto _ : state) level->step();
}
BENCHMARK(BM_PhysicsStepBridge);

void BM_PhysicsStepRaw(benchmark::State& state) {
  auto level = std::make_unique<RawLevel>();
  // Shown so a reader can see that the two worlds match when the timing starts.
  state.counters["bodies"] = level->bodies();
  state.counters["contacts"] = level->contacts();
  for (auto _ : state) level->step();
}
BENCHMARK(BM_PhysicsStepRaw);

}  // namespace
