// Registering and building: bodies, the colliders' fixtures on them, and joints, all made
// outside the step as components come and go.
#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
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
b2BodyType b2Type(BodyType2D type) {
  switch (type) {
    case BodyType2D::Dynamic:
      return b2_dynamicBody;
    case BodyType2D::Kinematic:
      return b2_kinematicBody;
    case BodyType2D::Static:
      return b2_staticBody;
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return b2_dynamicBody;
}
}  // namespace

// Bodies --------------------------------------------------------------------------------------

void PhysicsWorld::addBody(Rigidbody2D& rb) {
  if (rb.link_.slot) return;
  rb.link_.world = this;
  rb.link_.orphaned = false;
  // The slot lives on the heap because the Box2D body, the component's link and the colliders'
  // links hold its raw address, which has to stay the same while slots_ grows and is reordered.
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
  // Read back from the body, not copied from pose, so the record starts equal to what Box2D holds.
  slot->synced = {fromB2(slot->body->GetPosition()), slot->body->GetAngle()};
  slot->stamp = detail::hierarchyStamp(t);
  slot->index = slots_.size();
  rb.link_.slot = slot.get();
  rb.link_.body = slot->body;
  slots_.push_back(std::move(slot));
  applyMass(*rb.link_.slot);
  // Colliders on the object and below it may belong to this body now.
  for (Collider2D* c : rb.gameObject().getComponentsInChildren<Collider2D>()) {
    // Colliders not yet registered here are passed over; addCollider queues them itself when their
    // turn comes. The listed ones may sit on a body further up or on a lone slot, and attach moves
    // them.
    if (c->link_.world == this && c->link_.index != detail::kNotListed) markPending(*c);
  }
  // A joint added before its body found nothing to hold, so joints need another try now.
  jointsPending_ = true;
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
  Slot* slot = rb.link_.slot;
  if (!slot) return;
  // Saved before the Box2D body goes, so that addBody can give the same motion back when the
  // component is switched on again. Box2D counts in radians, the component in degrees.
  rb.velocity_ = fromB2(slot->body->GetLinearVelocity());
  rb.angularVelocity_ = glm::degrees(slot->body->GetAngularVelocity());
  std::vector<Collider2D*> attached;
  // Each collider loses its fixtures and its slot pointer while the body still exists, then waits
  // in pending_ for attach to find it the next body above or a slot of its own.
  attached.swap(slot->colliders);
  for (Collider2D* c : attached) {
    destroyFixtures(*c);
    c->link_.slot = nullptr;
    markPending(*c);
  }
  // Destroying a Box2D body also destroys its joints, which would leave the joint components with
  // dangling pointers. This has to come before destroySlot.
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
  // Only after the loop above: destroying this body frees any fixtures still on it, while the
  // colliders would keep pointers to them. buildFixtures asks for a new sensor body if the new
  // type needs one.
  if (slot->sensorBody) {
    world_->DestroyBody(slot->sensorBody);
    slot->sensorBody = nullptr;
  }
  applyMass(*slot);
}

// Sets the mass from the component over what Box2D works out from the fixtures. Box2D recomputes a
// body's mass when fixtures with density come or go, so this has to run again after such a change.
// Bodies that are not dynamic, and slots without a Rigidbody2D, are left alone.
void PhysicsWorld::applyMass(Slot& slot) {
  Rigidbody2D* rb = slot.rigidbody;
  if (!rb || rb->type_ != BodyType2D::Dynamic) return;
  b2Body* body = slot.body;
  body->ResetMassData();
  if (rb->autoMass_) return;
  b2MassData mass;
  body->GetMassData(&mass);
  if (mass.mass > 0.0f) {
    // Inertia grows in proportion to mass. If the fixtures give mass 4 and inertia 2 and mass_ is
    // 1, the inertia becomes 2 * 1 / 4 = 0.5. The centre of mass stays where the shapes put it.
    mass.I *= rb->mass_ / mass.mass;  // the same shape, heavier or lighter
  } else {
    // No fixture has any mass, as with no colliders or only triggers. With zero inertia the body
    // still moves, but torques do not turn it.
    mass.I = 0.0f;
    mass.center = b2Vec2_zero;
  }
  mass.mass = rb->mass_;
  body->SetMassData(&mass);
}

// Gives the slot's second body, made on first use and shared by its triggers. Box2D makes no
// contacts between two bodies that are both not dynamic, so a trigger on a static or kinematic
// body needs a dynamic one to hold it. It starts with the main body's pose and velocity, takes no
// gravity, and its user data leads to the same slot.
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
  // The local pointer is empty after the move, so the slot is reached through the list.
  return *slots_.back();
}

// Frees the slot, so no link may point to it afterwards; callers clear theirs first. Fixtures
// still on its bodies are freed too.
void PhysicsWorld::destroySlot(Slot& slot) {
  if (slot.sensorBody) world_->DestroyBody(slot.sensorBody);
  world_->DestroyBody(slot.body);
  size_t index = slot.index;
  // The last slot fills the gap, which avoids a search but changes the order. With five slots,
  // destroying number 1 moves number 4 there and sets its index to 1.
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
  if (c.link_.slot && c.link_.slot->lone == &c) {
    // Its own body goes with it, fixtures and all, in one pass: destroying a fixture at a time
    // would reset a dynamic body's mass over all the fixtures left, each time.
    c.link_.fixtures.clear();
  } else {
    destroyFixtures(c);
  }
  detachFromSlot(c);
  size_t index = c.link_.index;
  // When the collider is itself the last one, these lines write its own index back, so the index
  // may be marked as not listed only after them.
  colliders_[index] = colliders_.back();
  colliders_[index]->link_.index = index;
  colliders_.pop_back();
  c.link_.index = detail::kNotListed;
  c.link_.world = nullptr;
  if (c.link_.pending) {
    std::erase(pending_, &c);
    c.link_.pending = false;
  }
  // Last, because exit calls run behaviour code: by now the collider is off its body and out of
  // both lists.
  if (notify) {
    contacts_->flush(c);
  } else {
    contacts_->forget(c);
  }
}

void PhysicsWorld::colliderChanged(Collider2D& c, bool endContacts) {
  if (c.link_.index == detail::kNotListed) return;
  // Without endContacts the old fixtures stay in the world until buildFixtures replaces them.
  if (endContacts) {
    destroyFixtures(c);
    contacts_->flush(c);
  }
  markPending(c);
}

void PhysicsWorld::markPending(Collider2D& c) {
  // The flag keeps a collider in pending_ at most once, however many changes come before the next
  // build.
  if (c.link_.pending) return;
  c.link_.pending = true;
  pending_.push_back(&c);
}

Rigidbody2D* PhysicsWorld::nearestBody(const Collider2D& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& component : t->gameObject().components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(component.get());
      // A Rigidbody2D without a slot here is skipped, so a switched-off body hands its colliders
      // to the next one above.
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
    // The collider's own slot is kept while its body type still fits. Turning a solid bodiless
    // collider into a trigger changes the wanted type from static to dynamic, so target stays null
    // and the slot is replaced below.
    if (own && own->lone == &c && own->body->GetType() == wanted) target = own;
  }
  if (c.link_.slot != target) {
    // Fixtures go first, since leaving a lone slot destroys the body that holds them.
    destroyFixtures(c);
    detachFromSlot(c);
  }
  if (!target) target = &createLoneSlot(c);
  // A rebuild on the same slot skips this, so the collider is not listed there twice.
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
    // The body has lost this collider's share of mass and inertia.
    applyMass(*slot);
  }
}

void PhysicsWorld::destroyFixtures(Collider2D& c) {
  // Newest first: Box2D keeps a body's fixtures newest first and looks for the one to destroy
  // from the front, so each is found at once and a ground of many edges goes in linear time.
  auto& fixtures = c.link_.fixtures;
  // The body is asked of each fixture because a trigger's may sit on the slot's sensor body.
  for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) (*it)->GetBody()->DestroyFixture(*it);
  fixtures.clear();
}

void PhysicsWorld::buildFixtures(Collider2D& c) {
  destroyFixtures(c);
  Slot& slot = *c.link_.slot;
  GameObject& object = c.gameObject();
  Affine2 world = detail::worldAffine(object.transform());
  Pose2 frame =
      &object == slot.object ? detail::poseOf(world) : detail::poseOf(detail::worldAffine(slot.object->transform()));
  // The frame has only position and angle, so scale stays in this map and ends up in the shapes.
  // With the body's object at (10, 0) and the collider's at (12, 1), neither turned nor scaled,
  // the map shifts points by (2, 1).
  Affine2 toBody = detail::intoFrame(frame, world);
  detail::Stamps stamps = detail::hierarchyStamps(object.transform());
  c.link_.builtMap = toBody;
  c.link_.stamp = stamps.state;
  c.link_.chain = stamps.chain;
  c.link_.builtLayer = object.layer;

  detail::ShapeList shapes;
  c.buildShapes(toBody, shapes);
  // Logged once per collider, not at every rebuild. When only some parts are refused, the rest are
  // still built.
  if ((shapes.empty() || shapes.refused()) && !c.link_.warned) {
    log::error(
        fmt::format("physics: the collider on \"{}\" has {} (too small, or an outline that "
                    "crosses itself)",
                    object.name, shapes.empty() ? "no usable shape" : "parts that cannot be built"));
    c.link_.warned = true;
  }
  if (shapes.empty()) {
    // The old fixtures are already gone, so the mass has to be set again even though nothing
    // replaces them.
    if (slot.rigidbody) applyMass(slot);
    return;
  }
  b2Body* holder = slot.body;
  if (c.trigger_ && slot.body->GetType() != b2_dynamicBody) holder = sensorBodyFor(slot);
  b2FixtureDef def;
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  // A trigger adds no mass to its body, even with automatic mass.
  def.density = c.trigger_ ? 0.0f : c.density_;
  def.isSensor = c.trigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  for (const b2PolygonShape& shape : shapes.polygons()) {
    // Box2D clones the shape in CreateFixture, so pointing at a short-lived one is enough.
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
      // Box2D wants a neighbour point beyond each end; these carry the end segments straight on.
      // For (0, 0) to (1, 0) they are (-1, 0) and (2, 0). At least two points are needed.
      shape.CreateChain(p.data(), n, p[0] + (p[0] - p[1]), p[p.size() - 1] + (p[p.size() - 1] - p[p.size() - 2]));
    }
    def.shape = &shape;
    c.link_.fixtures.push_back(holder->CreateFixture(&def));
  }
  // Creating fixtures with density made Box2D recompute the mass, so the component's own value is
  // put back.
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
  // The joint stays in joints_ without a Box2D joint, so a later call can still connect it.
  if (!rb || !rb->link_.body || rb->link_.world != this) {
    if (!j.link_.warned) {
      log::error(
          fmt::format("physics: the slider joint on \"{}\" needs a body on the same object", j.gameObject().name));
      j.link_.warned = true;
    }
    return;
  }
  b2Body* body = rb->link_.body;
  glm::vec2 anchorWorld = detail::worldAffine(j.transform()).apply(j.anchor_);
  // The line is fixed at the first connection and kept for later ones. A joint first connected at
  // (0, 0) and again at (3, 1) still slides along the line through (0, 0).
  if (!j.lineFixed_) {
    j.lineOrigin_ = anchorWorld;
    j.lineFixed_ = true;
  }
  float radians = glm::radians(j.angle_);
  b2PrismaticJointDef def;
  def.bodyA = anchor_;
  def.bodyB = body;
  // A world point used as a local one, which holds only while anchor_ sits unrotated at the world
  // origin. The axis below relies on the same: an angle of 90 degrees gives (0, 1).
  def.localAnchorA = toB2(j.lineOrigin_);
  def.localAnchorB = body->GetLocalPoint(toB2(anchorWorld));
  def.localAxisA = b2Vec2(std::cos(radians), std::sin(radians));
  // The body is held at the angle it has when connected.
  def.referenceAngle = body->GetAngle();
  def.enableMotor = j.useMotor_;
  def.motorSpeed = j.motorSpeed_;
  def.maxMotorForce = j.maxMotorForce_;
  def.enableLimit = j.useLimits_;
  // Box2D needs the lower limit first, so limits given as 3 and -1 become -1 to 3.
  def.lowerTranslation = std::min(j.lower_, j.upper_);
  def.upperTranslation = std::max(j.lower_, j.upper_);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
  j.link_.joint = static_cast<b2PrismaticJoint*>(world_->CreateJoint(&def));
}

void PhysicsWorld::disconnectJointsOf(b2Body* body) {
  for (b2JointEdge* edge = body->GetJointList(); edge;) {
    b2Joint* joint = edge->joint;
    // Step on before destroying, because the edge is part of the joint's own memory.
    edge = edge->next;
    auto* owner = reinterpret_cast<SliderJoint2D*>(joint->GetUserData().pointer);
    world_->DestroyJoint(joint);
    // A cleared pointer lets connectJoint build the joint again.
    if (owner) owner->link_.joint = nullptr;
  }
  jointsPending_ = true;
}

}  // namespace astro
