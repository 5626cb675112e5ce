// The scene's physics world: lifetime and settings, the step, keeping bodies and transforms in
// step, and queries.
#include "platform/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/physics/detail/ContactBook.h"
#include "platform/physics/detail/ShapeList.h"

namespace astro {

using detail::Affine2;
using detail::fromB2;
using detail::Pose2;
using detail::Slot;
using detail::toB2;

namespace {
// Below these an object placed by code counts as not moved (float noise of parent maths).
constexpr float kPositionTolerance = 1e-5f;  // world units
constexpr float kAngleTolerance = 1e-5f;     // radians
// Shape maps closer than this build the same fixtures.
constexpr float kMapTolerance = 1e-4f;

// The fixture's user data holds its collider's address; zero there reads as nullptr, which callers
// check for.
Collider2D* colliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The remainder folds the difference into -pi to pi, so angles on either side of the wrap count as
// close: 3.1 and -3.1 differ by about 0.083, not 6.2.
float angleGap(float a, float b) {
  float d = std::remainder(a - b, 2.0f * b2_pi);
  return std::abs(d);
}

bool samePose(const b2Body& body, const Pose2& pose) {
  b2Vec2 p = body.GetPosition();
  return std::abs(p.x - pose.position.x) <= kPositionTolerance &&
         std::abs(p.y - pose.position.y) <= kPositionTolerance &&
         angleGap(body.GetAngle(), pose.angle) <= kAngleTolerance;
}

// A layer outside 0 to 31 is treated as layer 0, which keeps the shift defined. layerIndex follows
// the same rule, so bit and row agree.
std::uint32_t layerBit(int layer) {
  return 1u << static_cast<unsigned>(layer >= 0 && layer < 32 ? layer : 0);
}
size_t layerIndex(int layer) {
  return static_cast<size_t>(layer >= 0 && layer < 32 ? layer : 0);
}
}  // namespace

namespace detail {
/// Box2D's pair filter: layers that collide, never two colliders of one body.
class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsWorld& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider2D* ca = colliderOf(a);
    const Collider2D* cb = colliderOf(b);
    // A fixture that carries no collider collides with nothing.
    return ca && cb && world_.shouldCollide(*ca, *cb);
  }

 private:
  const PhysicsWorld& world_;
};
}  // namespace detail

// Lifetime ------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravityY))),
      contacts_(std::make_unique<detail::ContactBook>()),
      filter_(std::make_unique<detail::LayerFilter>(*this)) {
  // All bits set: every layer collides with every other until ignoreLayerCollision clears a pair.
  collisionMasks_.fill(0xFFFFFFFFu);
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(filter_.get());
  b2BodyDef def;
  // A default body definition makes a static body at the origin.
  anchor_ = world_->CreateBody(&def);
  // Comes last because it registers components, which needs the world, its listener, its filter
  // and the anchor in place.
  adoptOrphans();
}

PhysicsWorld::~PhysicsWorld() {
  // The listener goes first, so nothing in the teardown below reports into the contact book.
  world_->SetContactListener(nullptr);
  contacts_->clear();
  // Objects kept across a scene load outlive the world: they join the next one.
  for (auto& slot : slots_) {
    if (Rigidbody2D* rb = slot->rigidbody) {
      // The velocity must be read while the Box2D body still exists; resetting the link then drops
      // the pointers into this world. The orphaned mark is what adoptOrphans looks for in the next
      // one.
      rb->velocity_ = fromB2(slot->body->GetLinearVelocity());
      rb->link_ = {};
      rb->link_.orphaned = true;
    }
  }
  for (Collider2D* c : colliders_) {
    c->link_ = {};
    c->link_.orphaned = true;
  }
  for (SliderJoint2D* j : joints_) {
    j->link_ = {};
    j->link_.orphaned = true;
  }
  world_->SetContactFilter(nullptr);
  // Members are destroyed in reverse order of declaration, which would end the filter and the
  // contact book before the world that was given pointers to them. Resetting here makes the world
  // go first.
  world_.reset();
}

void PhysicsWorld::adoptOrphans() {
  std::vector<Collider2D*> colliders;
  std::vector<SliderJoint2D*> joints;
  for (const auto& object : scene_->objects()) {
    for (const auto& component : object->components()) {
      // A component that is switched off is passed over and keeps its orphaned mark.
      if (!component->isActiveAndEnabled()) continue;
      // Bodies are added during the walk, while colliders and joints wait in lists. A collider may
      // come before its body in the scene's order, and this way it finds the body already there.
      if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->link_.orphaned) addBody(*rb);
      if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->link_.orphaned) colliders.push_back(c);
      if (auto* j = dynamic_cast<SliderJoint2D*>(component.get()); j && j->link_.orphaned) joints.push_back(j);
    }
  }
  for (Collider2D* c : colliders) addCollider(*c);
  for (SliderJoint2D* j : joints) addJoint(*j);
}

// Settings ------------------------------------------------------------------------------------

glm::vec2 PhysicsWorld::gravity() const {
  return fromB2(world_->GetGravity());
}

void PhysicsWorld::setGravity(glm::vec2 gravity) {
  world_->SetGravity(toB2(gravity));
  for (auto& slot : slots_) {
    // Changing gravity does not wake sleeping bodies in Box2D, so a resting one would ignore the
    // new value until something touched it.
    if (slot->body->GetType() == b2_dynamicBody) slot->body->SetAwake(true);
  }
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Rejected here because layerIndex and layerBit would otherwise turn a bad number into layer 0
  // and change that layer's pairs.
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
    log::error(fmt::format("physics: no layer pair ({}, {}); layers run from 0 to 31", layerA, layerB));
    return;
  }
  // Called for both orders to keep the table symmetric: ignoring (2, 5) clears bit 5 in row 2 and
  // bit 2 in row 5. layersCollide relies on this, as it reads one row.
  auto set = [&](int a, int b) {
    if (ignore) {
      collisionMasks_[layerIndex(a)] &= ~layerBit(b);
    } else {
      collisionMasks_[layerIndex(a)] |= layerBit(b);
    }
  };
  set(layerA, layerB);
  set(layerB, layerA);
  for (Collider2D* c : colliders_) {
    // Box2D asks the filter when a pair forms and keeps the answer. Refilter makes it ask again
    // for existing contacts and look for pairs refused earlier.
    for (b2Fixture* f : c->link_.fixtures) f->Refilter();
  }
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
  return (collisionMasks_[layerIndex(layerA)] & layerBit(layerB)) != 0;
}

bool PhysicsWorld::shouldCollide(const Collider2D& a, const Collider2D& b) const {
  const Slot* sa = a.link_.slot;
  const Slot* sb = b.link_.slot;
  // Colliders on one body share a slot. Two that have no slot yet also compare equal and are
  // refused.
  if (sa == sb) return false;
  // Two bodiless colliders of one object are one static thing.
  if (sa && sb && sa->lone && sb->lone && &a.gameObject() == &b.gameObject()) return false;
  return layersCollide(a.gameObject().layer, b.gameObject().layer);
}

// The step ------------------------------------------------------------------------------------

void PhysicsWorld::prepare() {
  // Building a collider never queues another, but a batch may hold colliders queued twice.
  while (!pending_.empty()) {
    std::vector<Collider2D*> batch;
    batch.swap(pending_);
    // The marks are cleared for the whole batch before anything is attached, so a mark seen in the
    // next loop means the collider was queued again and belongs to the next round.
    for (Collider2D* c : batch) c->link_.pending = false;
    for (Collider2D* c : batch) {
      if (c->link_.index != detail::kNotListed && !c->link_.pending) attach(*c);
    }
  }
  if (jointsPending_) {
    // Joints wait until the colliders are attached, since attaching may still add or remove
    // bodies.
    jointsPending_ = false;
    for (SliderJoint2D* j : joints_) connectJoint(*j);
  }
}

void PhysicsWorld::teleport(Slot& slot, const Pose2& pose) {
  slot.body->SetTransform(toB2(pose.position), pose.angle);
  // SetTransform does not wake a body; one asleep would hang where it was put, without falling.
  if (slot.body->GetType() != b2_staticBody) slot.body->SetAwake(true);
  if (slot.sensorBody) {
    slot.sensorBody->SetTransform(toB2(pose.position), pose.angle);
    slot.sensorBody->SetAwake(true);
  }
  // Read back from the body, so the exact comparisons in syncToTransforms see no motion until a
  // step really moves it.
  slot.synced = {fromB2(slot.body->GetPosition()), slot.body->GetAngle()};
}

void PhysicsWorld::syncFromTransforms() {
  for (auto& owned : slots_) {
    Slot& slot = *owned;
    Transform& t = slot.object->transform();
    std::uint64_t stamp = detail::hierarchyStamp(t);
    // An equal stamp skips the matrix work. A changed one is not yet a move: samePose still
    // filters out float noise, which would otherwise wake the body.
    if (stamp != slot.stamp) {
      slot.stamp = stamp;
      Pose2 pose = detail::poseOf(detail::worldAffine(t));
      if (!samePose(*slot.body, pose)) teleport(slot, pose);
    }
    if (slot.sensorBody && slot.body->GetType() == b2_kinematicBody) {
      // The sensor body gets the same velocities, so it travels with the kinematic body during the
      // step instead of trailing it by one.
      slot.sensorBody->SetLinearVelocity(slot.body->GetLinearVelocity());
      slot.sensorBody->SetAngularVelocity(slot.body->GetAngularVelocity());
    }
  }
  // Index loop: re-attaching a collider may add or remove its own body, never a collider.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D& c = *colliders_[i];
    if (c.link_.pending || !c.link_.slot) continue;
    GameObject& object = c.gameObject();
    detail::Stamps stamps = detail::hierarchyStamps(object.transform());
    if (stamps.state != c.link_.stamp) {
      // A changed state alone means something in the hierarchy moved; a changed chain means the
      // parents themselves differ.
      if (stamps.chain != c.link_.chain) {
        attach(c);  // re-parented: it may belong to another body now
        continue;
      }
      c.link_.stamp = stamps.state;
      Slot& slot = *c.link_.slot;
      Affine2 world = detail::worldAffine(object.transform());
      // The map is taken relative to the body's pose, so moving the whole body rebuilds nothing: a
      // child one unit right of its body keeps offset (1, 0) wherever the two go. Scaling, or
      // moving the child against its body, does change the map.
      Pose2 frame = &object == slot.object ? detail::poseOf(world)
                                           : detail::poseOf(detail::worldAffine(slot.object->transform()));
      if (!detail::intoFrame(frame, world).nearlyEquals(c.link_.builtMap, kMapTolerance)) buildFixtures(c);
    }
    // The layer is a plain field that reports no change, so it is compared with the one last used
    // for filtering.
    if (object.layer != c.link_.builtLayer) {
      c.link_.builtLayer = object.layer;
      for (b2Fixture* f : c.link_.fixtures) f->Refilter();
    }
  }
}

void PhysicsWorld::writeBack(Slot& slot) {
  b2Vec2 p = slot.body->GetPosition();
  float angle = slot.body->GetAngle();
  Transform& t = slot.object->transform();
  // Exact comparison works because synced came from this same body; an unmoved coordinate pair
  // leaves the transform untouched. The object's z is kept, as physics knows nothing of it.
  if (p.x != slot.synced.position.x || p.y != slot.synced.position.y) {
    t.setPosition(glm::vec3(p.x, p.y, t.position().z));
  }
  // Just the turn since the last sync is applied, about z, so a tilt about the other axes
  // survives: from 0.2 to 0.5 radians adds 0.3.
  if (float turn = angle - slot.synced.angle; turn != 0.0f) {
    t.setRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * t.rotation());
  }
  slot.synced = {fromB2(p), angle};
  // Writing the transform changes its stamp. Taking the new one here, and for the colliders below,
  // keeps syncFromTransforms from reading physics' own motion as a move made by code.
  slot.stamp = detail::hierarchyStamp(t);
  for (Collider2D* c : slot.colliders) c->link_.stamp = detail::hierarchyStamp(c->transform());
}

// Puts an object back on its body after its parent carried it along. Unlike writeBack it measures
// from the transform's present pose, since synced says nothing about what the parent did.
void PhysicsWorld::holdPlace(Slot& slot) {
  Transform& t = slot.object->transform();
  Pose2 body{fromB2(slot.body->GetPosition()), slot.body->GetAngle()};
  Pose2 now = detail::poseOf(detail::worldAffine(t));
  if (glm::distance(now.position, body.position) > kPositionTolerance) {
    t.setPosition(glm::vec3(body.position, t.position().z));
  }
  // The remainder picks the shorter way round, so an object at -3.1 with its body at 3.1 turns by
  // about -0.083.
  if (float turn = std::remainder(body.angle - now.angle, 2.0f * b2_pi); std::abs(turn) > kAngleTolerance) {
    t.setRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * t.rotation());
  }
  slot.synced = body;
  slot.stamp = detail::hierarchyStamp(t);
  for (Collider2D* c : slot.colliders) c->link_.stamp = detail::hierarchyStamp(c->transform());
}

void PhysicsWorld::syncToTransforms() {
  moved_.clear();
  nested_.clear();
  for (auto& owned : slots_) {
    Slot& slot = *owned;
    // A slot without a rigidbody holds a static collider, whose transform physics does not write.
    if (!slot.rigidbody) continue;
    int depth = slot.object->transform().parent() ? detail::depthOf(slot.object->transform()) : 0;
    // Listed before the test for sleep: a resting body on a child object must still be held in
    // place when its parent moves.
    if (depth > 0) nested_.push_back(&slot);
    if (!slot.body->IsAwake() || slot.body->GetType() == b2_staticBody) continue;
    b2Vec2 p = slot.body->GetPosition();
    if (p.x == slot.synced.position.x && p.y == slot.synced.position.y && slot.body->GetAngle() == slot.synced.angle) {
      continue;
    }
    moved_.emplace_back(depth, &slot);
  }
  // Parents first, so each body's object ends where its own body is: a body moved by physics
  // does not carry the bodies on its children (their contacts do). Moves made by code do carry
  // them, before the next step.
  if (!nested_.empty()) {
    // The stable sort keeps slot order among equal depths, so the order of writes stays the same
    // from run to run.
    std::stable_sort(moved_.begin(), moved_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  for (auto& [depth, slot] : moved_) writeBack(*slot);
  for (Slot* slot : nested_) {
    // A stamp that differs after the writes means an object above this one moved it.
    if (detail::hierarchyStamp(slot->object->transform()) != slot->stamp) holdPlace(*slot);
  }
  for (auto& owned : slots_) {
    Slot& slot = *owned;
    if (!slot.sensorBody || slot.body->GetType() != b2_kinematicBody) continue;
    Pose2 pose{fromB2(slot.body->GetPosition()), slot.body->GetAngle()};
    // Removes any drift left between the two bodies after the step, beyond the tolerance.
    if (!samePose(*slot.sensorBody, pose)) slot.sensorBody->SetTransform(toB2(pose.position), pose.angle);
  }
}

void PhysicsWorld::fixedStep(float dt) {
  // The order matters: pending colliders get their bodies first, then moves made by code reach
  // those bodies, and then Box2D steps.
  prepare();
  syncFromTransforms();
  for (auto& slot : slots_) {
    // Taken after the teleports, so a placement by code is not counted as travel in motionShift.
    if (slot->rigidbody) slot->before = {fromB2(slot->body->GetPosition()), slot->body->GetAngle()};
  }
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  ++steps_;
  for (auto& slot : slots_) {
    // Tells bodies that took part in this step from those added later, whose before pose means
    // nothing yet.
    if (slot->rigidbody) slot->steppedAt = steps_;
  }
  syncToTransforms();
  // Comes after Step has returned and the transforms are written, so behaviours see objects where
  // their bodies are and may change the world.
  contacts_->dispatch();
}

glm::vec2 PhysicsWorld::motionShift(const GameObject& object) const {
  const Time& clock = scene_->engine().time();
  // The shifts are worked out once per frame and step, then reused for each object asked about.
  if (!shiftsKnown_ || shiftsFrame_ != clock.frameCount || shiftsStep_ != steps_) {
    shiftsKnown_ = true;
    shiftsFrame_ = clock.frameCount;
    shiftsStep_ = steps_;
    shifts_.clear();
    // With a quarter of the next step run, behind is 0.75; a body that travelled (0.4, 0) is then
    // shown at (-0.3, 0) from its transform.
    const float behind = 1.0f - clock.fixedStepFraction;
    for (const auto& owned : slots_) {
      const Slot& slot = *owned;
      if (!slot.rigidbody || slot.steppedAt != steps_ || slot.body->GetType() == b2_staticBody) continue;
      glm::vec2 travel = slot.synced.position - slot.before.position;
      if (travel == glm::vec2(0.0f)) continue;
      // Placed by code since the step: it is where code put it.
      if (glm::distance(slot.object->transform().position2D(), slot.synced.position) > kPositionTolerance) continue;
      shifts_.emplace_back(slot.object, -travel * behind);
    }
  }
  if (shifts_.empty()) return glm::vec2(0.0f);
  // The walk starts at the object itself and goes up, so the nearest moved body decides.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject* o = &t->gameObject();
    for (const auto& [moved, shift] : shifts_) {
      if (moved == o) return shift;
    }
    if (o->getComponent<Rigidbody2D>()) return glm::vec2(0.0f);  // its own body did not move
  }
  return glm::vec2(0.0f);
}

void PhysicsWorld::objectRemoved(GameObject& object) {
  contacts_->flushObject(object);
}

// Queries -------------------------------------------------------------------------------------

RaycastHit2D PhysicsWorld::raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::uint32_t layerMask,
                                   bool hitTriggers) {
  RaycastHit2D hit;
  float length = glm::length(direction);
  // Written as negated comparisons so that NaN fails them too. The empty hit goes back before
  // prepare builds anything.
  if (!(distance > 0.0f) || !(length > 0.0f) || !std::isfinite(distance)) return hit;
  prepare();
  glm::vec2 unit = direction / length;

  class Nearest : public b2RayCastCallback {
   public:
    Nearest(std::uint32_t mask, bool triggers, RaycastHit2D& out) : mask_(mask), triggers_(triggers), out_(out) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = colliderOf(fixture);
      // Returning -1 tells Box2D to pass over this fixture and carry on with the ray's length
      // unchanged.
      if (!c || (!triggers_ && fixture->IsSensor())) return -1.0f;
      if ((mask_ & layerBit(c->gameObject().layer)) == 0) return -1.0f;
      out_.collider = c;
      out_.point = fromB2(point);
      out_.normal = fromB2(normal);
      out_.fraction = fraction;
      // Box2D reports fixtures in no set order. Cutting the ray at each hit means a later report
      // can only be nearer, so the last one written is the nearest.
      return fraction;  // look only nearer from now on
    }

   private:
    std::uint32_t mask_;
    bool triggers_;
    RaycastHit2D& out_;
  } nearest(layerMask, hitTriggers, hit);

  world_->RayCast(&nearest, toB2(origin), toB2(origin + unit * distance));
  if (hit.collider) {
    // The ray was cast over exactly distance units, so a fraction of 0.25 on a ray of 10 is 2.5.
    hit.distance = hit.fraction * distance;
    // Stays nullptr for a collider that has no rigidbody, as its slot then holds none.
    hit.rigidbody = hit.collider->link_.slot ? hit.collider->link_.slot->rigidbody : nullptr;
  }
  return hit;
}

}  // namespace astro
