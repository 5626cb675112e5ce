// Small scene pieces for the physics tests: a behaviour that writes down every contact call,
// and makers for grounds and bodies.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Physics.h"

namespace astro::test {

/// One contact call as a behaviour received it.
struct ContactCall {
  std::string kind;         ///< "collisionEnter", "collisionExit", "triggerEnter", "triggerExit"
  std::string collider;     ///< the other collider's object name
  std::string object;       ///< the other object's name (solid contacts only)
  std::string ownCollider;  ///< this side's collider's object name (solid contacts only)
  std::uint64_t frame = 0;
  std::uint64_t step = 0;  ///< physics steps run when the call came
  bool inFixedStep = false;
  bool insideBox2D = false;  ///< the Box2D world was locked (mid-step)
  glm::vec2 normal{0.0f};
  int contactCount = 0;
};

class ContactLog : public Behaviour {
 public:
  std::vector<ContactCall> calls;

  int count(const std::string& kind) const {
    int n = 0;
    for (const auto& c : calls) n += c.kind == kind;
    return n;
  }
  int count(const std::string& kind, const std::string& collider) const {
    int n = 0;
    for (const auto& c : calls) n += c.kind == kind && c.collider == collider;
    return n;
  }
  void onCollisionEnter(const Collision2D& c) override { note("collisionEnter", c); }
  void onCollisionExit(const Collision2D& c) override { note("collisionExit", c); }
  void onTriggerEnter(Collider2D& other) override { note("triggerEnter", other); }
  void onTriggerExit(Collider2D& other) override { note("triggerExit", other); }

 private:
  ContactCall base(const std::string& kind) {
    ContactCall call;
    call.kind = kind;
    call.frame = time().frameCount;
    call.inFixedStep = time().inFixedStep;
    if (auto* world = scene().findSystem<PhysicsWorld>()) {
      call.step = world->stepCount();
      call.insideBox2D = world->box2d().IsLocked();
    }
    return call;
  }
  void note(const std::string& kind, const Collision2D& c) {
    ContactCall call = base(kind);
    call.collider = c.collider->gameObject().name;
    call.object = c.gameObject->name;
    call.ownCollider = c.ownCollider->gameObject().name;
    call.normal = c.normal;
    call.contactCount = c.contactCount;
    calls.push_back(call);
  }
  void note(const std::string& kind, Collider2D& other) {
    ContactCall call = base(kind);
    call.collider = other.gameObject().name;
    calls.push_back(call);
  }
};

/// Sets a body's horizontal velocity every physics step, the way the astronaut runs.
class Runner : public Behaviour {
 public:
  float speed = 5.5f;
  void fixedUpdate() override {
    auto* body = gameObject().getComponent<Rigidbody2D>();
    body->setVelocity({speed, body->velocity().y});
  }
};

/// Moves its object by code at a fixed speed every frame (scaled time).
class Mover : public Behaviour {
 public:
  glm::vec2 speed{0.0f};
  void update() override { transform().translate(glm::vec3(speed * deltaTime(), 0.0f)); }
};

/// A floor of solid tiles, width × 1, whose top runs along y = top from x = 0.
inline GameObject& makeTileFloor(Scene& scene, int width, float top = 0.0f, const std::string& tag = "chao") {
  TileGrid grid;
  grid.width = width;
  grid.height = 1;
  grid.cells.assign(static_cast<size_t>(width), 1);
  grid.origin = {0.0f, top};
  TileGroundOptions options;
  options.name = "chao";
  options.tag = tag;
  return createTileGround(scene, grid, options);
}

inline GameObject& makeBody(Scene& scene, const std::string& name, glm::vec2 position,
                            BodyType2D type = BodyType2D::Dynamic) {
  GameObject& o = scene.createObject(name);
  o.transform().setPosition(glm::vec3(position, 0.0f));
  o.addComponent<Rigidbody2D>(type);
  return o;
}

inline GameObject& makeThing(Scene& scene, const std::string& name, glm::vec2 position) {
  GameObject& o = scene.createObject(name);
  o.transform().setPosition(glm::vec3(position, 0.0f));
  return o;
}

}  // namespace astro::test
