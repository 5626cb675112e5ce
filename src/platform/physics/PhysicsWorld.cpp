// The scene's physics world: building bodies and fixtures outside the step, the step itself,
// keeping bodies and transforms in step, and queries.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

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

Collider2D* colliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

b2BodyType b2Type(BodyType2D type) {
  switch (type) {
    case BodyType2D::Dynamic: return b2_dynamicBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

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

std::uint32_t layerBit(int layer) { return 1u << static_cast<unsigned>(layer >= 0 && layer < 32 ? layer : 0); }
size_t layerIndex(int layer) { return static_cast<size_t>(layer >= 0 && layer < 32 ? layer : 0); }
}  // namespace

namespace detail {
/// Box2D's pair filter: layers that collide, never two colliders of one body.
class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const PhysicsWorld& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider2D* ca = colliderOf(a);
    const Collider2D* cb = colliderOf(b);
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
  collisionMasks_.fill(0xFFFFFFFFu);
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(filter_.get());
  b2BodyDef def;
  anchor_ = world_->CreateBody(&def);
  adoptOrphans();
}

PhysicsWorld::~PhysicsWorld() {
  world_->SetContactListener(nullptr);
  contacts_->clear();
  // Objects kept across a scene load outlive the world: they join the next one.
  for (auto& slot : slots_) {
    if (Rigidbody2D* rb = slot->rigidbody) {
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
  world_.reset();
}

void PhysicsWorld::adoptOrphans() {
  std::vector<Collider2D*> colliders;
  std::vector<SliderJoint2D*> joints;
  for (const auto& object : scene_->objects()) {
    for (const auto& component : object->components()) {
      if (!component->isActiveAndEnabled()) continue;
      if (auto* rb = dynamic_cast<Rigidbody2D*>(component.get()); rb && rb->link_.orphaned) addBody(*rb);
      if (auto* c = dynamic_cast<Collider2D*>(component.get()); c && c->link_.orphaned) colliders.push_back(c);
      if (auto* j = dynamic_cast<SliderJoint2D*>(component.get()); j && j->link_.orphaned) joints.push_back(j);
    }
  }
  for (Collider2D* c : colliders) addCollider(*c);
  for (SliderJoint2D* j : joints) addJoint(*j);
}

// Settings ------------------------------------------------------------------------------------

glm::vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }

void PhysicsWorld::setGravity(glm::vec2 gravity) {
  world_->SetGravity(toB2(gravity));
  for (auto& slot : slots_) {
    if (slot->body->GetType() == b2_dynamicBody) slot->body->SetAwake(true);
  }
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
    log::error(fmt::format("physics: no layer pair ({}, {}); layers run from 0 to 31", layerA, layerB));
    return;
  }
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
    for (b2Fixture* f : c->link_.fixtures) f->Refilter();
  }
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
  return (collisionMasks_[layerIndex(layerA)] & layerBit(layerB)) != 0;
}

bool PhysicsWorld::shouldCollide(const Collider2D& a, const Collider2D& b) const {
  const Slot* sa = a.link_.slot;
  const Slot* sb = b.link_.slot;
  if (sa == sb) return false;
  // Two bodiless colliders of one object are one static thing.
  if (sa && sb && sa->lone && sb->lone && &a.gameObject() == &b.gameObject()) return false;
  return layersCollide(a.gameObject().layer, b.gameObject().layer);
}

// Bodies --------------------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody2D& rb) {
  if (rb.link_.slot) return;
  rb.link_.world = this;
  rb.link_.orphaned = false;
  auto slot = std::make_unique<Slot>();
  slot->rigidbody = &rb;
  slot->object = &rb.gameObject();
  Transform& t = rb.transform();
  Pose2 pose = detail::poseOf(detail::worldAffine(t));
  b2BodyDef def;
  def.type = b2Type(rb.type_);
  def.position = toB2(pose.position);
  def.angle = pose.angle;
  if (rb.type_ != BodyType2D::Static) {
    def.linearVelocity = toB2(rb.velocity_);
    def.angularVelocity = glm::radians(rb.angularVelocity_);
  }
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.bullet = rb.bullet_;
  def.linearDamping = rb.linearDamping_;
  def.angularDamping = rb.angularDamping_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(slot.get());
  slot->body = world_->CreateBody(&def);
  slot->synced = {fromB2(slot->body->GetPosition()), slot->body->GetAngle()};
  slot->stamp = detail::hierarchyStamp(t);
  slot->index = slots_.size();
  rb.link_.slot = slot.get();
  rb.link_.body = slot->body;
  slots_.push_back(std::move(slot));
  applyMass(*rb.link_.slot);
  // Colliders on the object and below it may belong to this body now.
  for (Collider2D* c : rb.gameObject().getComponentsInChildren<Collider2D>()) {
    if (c->link_.world == this && c->link_.index != detail::kNotListed) markPending(*c);
  }
  jointsPending_ = true;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
  Slot* slot = rb.link_.slot;
  if (!slot) return;
  rb.velocity_ = fromB2(slot->body->GetLinearVelocity());
  rb.angularVelocity_ = glm::degrees(slot->body->GetAngularVelocity());
  std::vector<Collider2D*> attached;
  attached.swap(slot->colliders);
  for (Collider2D* c : attached) {
    destroyFixtures(*c);
    c->link_.slot = nullptr;
    markPending(*c);
  }
  disconnectJointsOf(slot->body);
  rb.link_.slot = nullptr;
  rb.link_.body = nullptr;
  rb.link_.world = nullptr;
  destroySlot(*slot);
}

void PhysicsWorld::bodyTypeChanged(Rigidbody2D& rb) {
  Slot* slot = rb.link_.slot;
  if (!slot) return;
  slot->body->SetType(b2Type(rb.type_));
  if (rb.type_ == BodyType2D::Static) {
    slot->body->SetLinearVelocity(b2Vec2_zero);
    slot->body->SetAngularVelocity(0.0f);
  }
  // Trigger areas move between the body and its sensor body.
  for (Collider2D* c : slot->colliders) {
    destroyFixtures(*c);
    markPending(*c);
  }
  if (slot->sensorBody) {
    world_->DestroyBody(slot->sensorBody);
    slot->sensorBody = nullptr;
  }
  applyMass(*slot);
}

void PhysicsWorld::applyMass(Slot& slot) {
  Rigidbody2D* rb = slot.rigidbody;
  if (!rb || rb->type_ != BodyType2D::Dynamic) return;
  b2Body* body = slot.body;
  body->ResetMassData();
  if (rb->autoMass_) return;
  b2MassData mass;
  body->GetMassData(&mass);
  if (mass.mass > 0.0f) {
    mass.I *= rb->mass_ / mass.mass;  // the same shape, heavier or lighter
  } else {
    mass.I = 0.0f;
    mass.center = b2Vec2_zero;
  }
  mass.mass = rb->mass_;
  body->SetMassData(&mass);
}

b2Body* PhysicsWorld::sensorBodyFor(Slot& slot) {
  if (!slot.sensorBody) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = slot.body->GetPosition();
    def.angle = slot.body->GetAngle();
    def.linearVelocity = slot.body->GetLinearVelocity();
    def.angularVelocity = slot.body->GetAngularVelocity();
    def.gravityScale = 0.0f;
    def.fixedRotation = true;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&slot);
    slot.sensorBody = world_->CreateBody(&def);
  }
  return slot.sensorBody;
}

Slot& PhysicsWorld::createLoneSlot(Collider2D& c) {
  auto slot = std::make_unique<Slot>();
  slot->lone = &c;
  slot->object = &c.gameObject();
  Transform& t = c.transform();
  Pose2 pose = detail::poseOf(detail::worldAffine(t));
  b2BodyDef def;
  // A bodiless trigger area is a weightless dynamic body that never moves by itself, so Box2D
  // reports its overlaps with static things too.
  def.type = c.trigger_ ? b2_dynamicBody : b2_staticBody;
  def.position = toB2(pose.position);
  def.angle = pose.angle;
  def.gravityScale = 0.0f;
  def.fixedRotation = true;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(slot.get());
  slot->body = world_->CreateBody(&def);
  slot->synced = {fromB2(slot->body->GetPosition()), slot->body->GetAngle()};
  slot->stamp = detail::hierarchyStamp(t);
  slot->index = slots_.size();
  slots_.push_back(std::move(slot));
  return *slots_.back();
}

void PhysicsWorld::destroySlot(Slot& slot) {
  if (slot.sensorBody) world_->DestroyBody(slot.sensorBody);
  world_->DestroyBody(slot.body);
  size_t index = slot.index;
  if (index != slots_.size() - 1) {
    std::swap(slots_[index], slots_.back());
    slots_[index]->index = index;
  }
  slots_.pop_back();
}

// Colliders -----------------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider2D& c) {
  if (c.link_.index != detail::kNotListed) return;
  c.link_.world = this;
  c.link_.orphaned = false;
  c.link_.index = colliders_.size();
  colliders_.push_back(&c);
  markPending(c);
}

void PhysicsWorld::removeCollider(Collider2D& c, bool notify) {
  if (c.link_.index == detail::kNotListed) return;
  destroyFixtures(c);
  detachFromSlot(c);
  size_t index = c.link_.index;
  colliders_[index] = colliders_.back();
  colliders_[index]->link_.index = index;
  colliders_.pop_back();
  c.link_.index = detail::kNotListed;
  c.link_.world = nullptr;
  if (c.link_.pending) {
    std::erase(pending_, &c);
    c.link_.pending = false;
  }
  if (notify) {
    contacts_->flush(c);
  } else {
    contacts_->forget(c);
  }
}

void PhysicsWorld::colliderChanged(Collider2D& c, bool endContacts) {
  if (c.link_.index == detail::kNotListed) return;
  if (endContacts) {
    destroyFixtures(c);
    contacts_->flush(c);
  }
  markPending(c);
}

void PhysicsWorld::markPending(Collider2D& c) {
  if (c.link_.pending) return;
  c.link_.pending = true;
  pending_.push_back(&c);
}

Rigidbody2D* PhysicsWorld::nearestBody(const Collider2D& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
      if (rb && rb->link_.slot && rb->link_.world == this) return rb;
    }
  }
  return nullptr;
}

void PhysicsWorld::attach(Collider2D& c) {
  Rigidbody2D* rb = nearestBody(c);
  Slot* target = rb ? rb->link_.slot : nullptr;
  if (!target) {
    Slot* own = c.link_.slot;
    b2BodyType wanted = c.trigger_ ? b2_dynamicBody : b2_staticBody;
    if (own && own->lone == &c && own->body->GetType() == wanted) target = own;
  }
  if (c.link_.slot != target) {
    destroyFixtures(c);
    detachFromSlot(c);
  }
  if (!target) target = &createLoneSlot(c);
  if (c.link_.slot != target) {
    c.link_.slot = target;
    target->colliders.push_back(&c);
  }
  buildFixtures(c);
}

void PhysicsWorld::detachFromSlot(Collider2D& c) {
  Slot* slot = c.link_.slot;
  if (!slot) return;
  c.link_.slot = nullptr;
  std::erase(slot->colliders, &c);
  if (slot->lone == &c) {
    destroySlot(*slot);
  } else {
    applyMass(*slot);
  }
}

void PhysicsWorld::destroyFixtures(Collider2D& c) {
  for (b2Fixture* f : c.link_.fixtures) f->GetBody()->DestroyFixture(f);
  c.link_.fixtures.clear();
}

void PhysicsWorld::buildFixtures(Collider2D& c) {
  destroyFixtures(c);
  Slot& slot = *c.link_.slot;
  GameObject& object = c.gameObject();
  Affine2 world = detail::worldAffine(object.transform());
  Pose2 frame = &object == slot.object ? detail::poseOf(world)
                                       : detail::poseOf(detail::worldAffine(slot.object->transform()));
  Affine2 toBody = detail::intoFrame(frame, world);
  detail::Stamps stamps = detail::hierarchyStamps(object.transform());
  c.link_.builtMap = toBody;
  c.link_.stamp = stamps.state;
  c.link_.chain = stamps.chain;
  c.link_.builtLayer = object.layer;

  detail::ShapeList shapes;
  c.buildShapes(toBody, shapes);
  if ((shapes.empty() || shapes.refused()) && !c.link_.warned) {
    log::error(fmt::format("physics: the collider on \"{}\" has {} (too small, or an outline that "
                           "crosses itself)",
                           object.name, shapes.empty() ? "no usable shape" : "parts that cannot be built"));
    c.link_.warned = true;
  }
  if (shapes.empty()) {
    if (slot.rigidbody) applyMass(slot);
    return;
  }
  b2Body* holder = slot.body;
  if (c.trigger_ && slot.body->GetType() != b2_dynamicBody) holder = sensorBodyFor(slot);
  b2FixtureDef def;
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.density = c.trigger_ ? 0.0f : c.density_;
  def.isSensor = c.trigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  for (const b2PolygonShape& shape : shapes.polygons()) {
    def.shape = &shape;
    c.link_.fixtures.push_back(holder->CreateFixture(&def));
  }
  for (const b2CircleShape& shape : shapes.circles()) {
    def.shape = &shape;
    c.link_.fixtures.push_back(holder->CreateFixture(&def));
  }
  for (const auto& chain : shapes.chains()) {
    b2ChainShape shape;
    const auto& p = chain.points;
    auto n = static_cast<int32>(p.size());
    if (chain.loop) {
      shape.CreateLoop(p.data(), n);
    } else {
      shape.CreateChain(p.data(), n, p[0] + (p[0] - p[1]), p[p.size() - 1] + (p[p.size() - 1] - p[p.size() - 2]));
    }
    def.shape = &shape;
    c.link_.fixtures.push_back(holder->CreateFixture(&def));
  }
  if (slot.rigidbody) applyMass(slot);
}

// Joints --------------------------------------------------------------------------------------

void PhysicsWorld::addJoint(SliderJoint2D& j) {
  if (j.link_.index != detail::kNotListed) return;
  j.link_.world = this;
  j.link_.orphaned = false;
  j.link_.index = joints_.size();
  joints_.push_back(&j);
  connectJoint(j);
}

void PhysicsWorld::removeJoint(SliderJoint2D& j) {
  if (j.link_.joint) {
    world_->DestroyJoint(j.link_.joint);
    j.link_.joint = nullptr;
  }
  if (size_t index = j.link_.index; index != detail::kNotListed) {
    joints_[index] = joints_.back();
    joints_[index]->link_.index = index;
    joints_.pop_back();
    j.link_.index = detail::kNotListed;
  }
  j.link_.world = nullptr;
}

void PhysicsWorld::connectJoint(SliderJoint2D& j) {
  if (j.link_.joint) return;
  Rigidbody2D* rb = j.gameObject().getComponent<Rigidbody2D>();
  if (!rb || !rb->link_.body || rb->link_.world != this) {
    if (!j.link_.warned) {
      log::error(fmt::format("physics: the slider joint on \"{}\" needs a body on the same object",
                             j.gameObject().name));
      j.link_.warned = true;
    }
    return;
  }
  b2Body* body = rb->link_.body;
  glm::vec2 anchorWorld = detail::worldAffine(j.transform()).apply(j.anchor_);
  if (!j.lineFixed_) {
    j.lineOrigin_ = anchorWorld;
    j.lineFixed_ = true;
  }
  float radians = glm::radians(j.angle_);
  b2PrismaticJointDef def;
  def.bodyA = anchor_;
  def.bodyB = body;
  def.localAnchorA = toB2(j.lineOrigin_);
  def.localAnchorB = body->GetLocalPoint(toB2(anchorWorld));
  def.localAxisA = b2Vec2(std::cos(radians), std::sin(radians));
  def.referenceAngle = body->GetAngle();
  def.enableMotor = j.useMotor_;
  def.motorSpeed = j.motorSpeed_;
  def.maxMotorForce = j.maxMotorForce_;
  def.enableLimit = j.useLimits_;
  def.lowerTranslation = std::min(j.lower_, j.upper_);
  def.upperTranslation = std::max(j.lower_, j.upper_);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
  j.link_.joint = static_cast<b2PrismaticJoint*>(world_->CreateJoint(&def));
}

void PhysicsWorld::disconnectJointsOf(b2Body* body) {
  for (b2JointEdge* edge = body->GetJointList(); edge;) {
    b2Joint* joint = edge->joint;
    edge = edge->next;
    auto* owner = reinterpret_cast<SliderJoint2D*>(joint->GetUserData().pointer);
    world_->DestroyJoint(joint);
    if (owner) owner->link_.joint = nullptr;
  }
  jointsPending_ = true;
}

// The step ------------------------------------------------------------------------------------

void PhysicsWorld::prepare() {
  // Building a collider never queues another, but a batch may hold colliders queued twice.
  while (!pending_.empty()) {
    std::vector<Collider2D*> batch;
    batch.swap(pending_);
    for (Collider2D* c : batch) c->link_.pending = false;
    for (Collider2D* c : batch) {
      if (c->link_.index != detail::kNotListed && !c->link_.pending) attach(*c);
    }
  }
  if (jointsPending_) {
    jointsPending_ = false;
    for (SliderJoint2D* j : joints_) connectJoint(*j);
  }
}

void PhysicsWorld::teleport(Slot& slot, const Pose2& pose) {
  slot.body->SetTransform(toB2(pose.position), pose.angle);
  if (slot.body->GetType() != b2_staticBody) slot.body->SetAwake(true);
  if (slot.sensorBody) {
    slot.sensorBody->SetTransform(toB2(pose.position), pose.angle);
    slot.sensorBody->SetAwake(true);
  }
  slot.synced = {fromB2(slot.body->GetPosition()), slot.body->GetAngle()};
}

void PhysicsWorld::syncFromTransforms() {
  for (auto& owned : slots_) {
    Slot& slot = *owned;
    Transform& t = slot.object->transform();
    std::uint64_t stamp = detail::hierarchyStamp(t);
    if (stamp != slot.stamp) {
      slot.stamp = stamp;
      Pose2 pose = detail::poseOf(detail::worldAffine(t));
      if (!samePose(*slot.body, pose)) teleport(slot, pose);
    }
    if (slot.sensorBody && slot.body->GetType() == b2_kinematicBody) {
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
      if (stamps.chain != c.link_.chain) {
        attach(c);  // re-parented: it may belong to another body now
        continue;
      }
      c.link_.stamp = stamps.state;
      Slot& slot = *c.link_.slot;
      Affine2 world = detail::worldAffine(object.transform());
      Pose2 frame = &object == slot.object ? detail::poseOf(world)
                                           : detail::poseOf(detail::worldAffine(slot.object->transform()));
      if (!detail::intoFrame(frame, world).nearlyEquals(c.link_.builtMap, kMapTolerance)) buildFixtures(c);
    }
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
  if (p.x != slot.synced.position.x || p.y != slot.synced.position.y) {
    t.setPosition(glm::vec3(p.x, p.y, t.position().z));
  }
  if (float turn = angle - slot.synced.angle; turn != 0.0f) {
    t.setRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)) * t.rotation());
  }
  slot.synced = {fromB2(p), angle};
  slot.stamp = detail::hierarchyStamp(t);
  for (Collider2D* c : slot.colliders) c->link_.stamp = detail::hierarchyStamp(c->transform());
}

void PhysicsWorld::holdPlace(Slot& slot) {
  Transform& t = slot.object->transform();
  Pose2 body{fromB2(slot.body->GetPosition()), slot.body->GetAngle()};
  Pose2 now = detail::poseOf(detail::worldAffine(t));
  if (glm::distance(now.position, body.position) > kPositionTolerance) {
    t.setPosition(glm::vec3(body.position, t.position().z));
  }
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
    if (!slot.rigidbody) continue;
    int depth = slot.object->transform().parent() ? detail::depthOf(slot.object->transform()) : 0;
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
    std::stable_sort(moved_.begin(), moved_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  for (auto& [depth, slot] : moved_) writeBack(*slot);
  for (Slot* slot : nested_) {
    if (detail::hierarchyStamp(slot->object->transform()) != slot->stamp) holdPlace(*slot);
  }
  for (auto& owned : slots_) {
    Slot& slot = *owned;
    if (!slot.sensorBody || slot.body->GetType() != b2_kinematicBody) continue;
    Pose2 pose{fromB2(slot.body->GetPosition()), slot.body->GetAngle()};
    if (!samePose(*slot.sensorBody, pose)) slot.sensorBody->SetTransform(toB2(pose.position), pose.angle);
  }
}

void PhysicsWorld::fixedStep(float dt) {
  prepare();
  syncFromTransforms();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  ++steps_;
  syncToTransforms();
  contacts_->dispatch();
}

void PhysicsWorld::objectRemoved(GameObject& object) { contacts_->flushObject(object); }

// Queries -------------------------------------------------------------------------------------

RaycastHit2D PhysicsWorld::raycast(glm::vec2 origin, glm::vec2 direction, float distance, std::uint32_t layerMask,
                                   bool hitTriggers) {
  RaycastHit2D hit;
  float length = glm::length(direction);
  if (!(distance > 0.0f) || !(length > 0.0f) || !std::isfinite(distance)) return hit;
  prepare();
  glm::vec2 unit = direction / length;

  class Nearest : public b2RayCastCallback {
   public:
    Nearest(std::uint32_t mask, bool triggers, RaycastHit2D& out) : mask_(mask), triggers_(triggers), out_(out) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider2D* c = colliderOf(fixture);
      if (!c || (!triggers_ && fixture->IsSensor())) return -1.0f;
      if ((mask_ & layerBit(c->gameObject().layer)) == 0) return -1.0f;
      out_.collider = c;
      out_.point = fromB2(point);
      out_.normal = fromB2(normal);
      out_.fraction = fraction;
      return fraction;  // look only nearer from now on
    }

   private:
    std::uint32_t mask_;
    bool triggers_;
    RaycastHit2D& out_;
  } nearest(layerMask, hitTriggers, hit);

  world_->RayCast(&nearest, toB2(origin), toB2(origin + unit * distance));
  if (hit.collider) {
    hit.distance = hit.fraction * distance;
    hit.rigidbody = hit.collider->link_.slot ? hit.collider->link_.slot->rigidbody : nullptr;
  }
  return hit;
}

}  // namespace astro
