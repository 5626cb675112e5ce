// A body's settings, kept while it takes no part and handed to Box2D while it does.
#include "platform/physics/Rigidbody2D.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ShapeList.h"

namespace astro {

using detail::fromB2;
using detail::toB2;

// Keeps a body's settings in fields and passes them on to Box2D while the component is enabled.
// Setters store the value first, then forward it if there is a live body; addBody reads the fields
// when it makes one. While the body lives, velocity and pose are read from it, and removeBody
// copies the velocities back. Angles are degrees here and radians in Box2D. Calls that depend on
// mass run prepare first, so queued colliders count.
Rigidbody2D::~Rigidbody2D() {
  if (link_.world) link_.world->removeBody(*this);
}

void Rigidbody2D::onEnable() {
  scene().system<PhysicsWorld>().addBody(*this);
}

void Rigidbody2D::onDisable() {
  if (link_.world) link_.world->removeBody(*this);
}

void Rigidbody2D::setBodyType(BodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  // bodyTypeChanged reads type_, so the field has to be set before this call.
  if (link_.world) link_.world->bodyTypeChanged(*this);
}

// velocity_ goes stale while the body moves, so the live body answers when there is one.
glm::vec2 Rigidbody2D::velocity() const {
  return link_.body ? fromB2(link_.body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::setVelocity(glm::vec2 velocity) {
  velocity_ = velocity;
  if (link_.body) link_.body->SetLinearVelocity(toB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return link_.body ? glm::degrees(link_.body->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (link_.body) link_.body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (link_.body) {
    link_.body->SetGravityScale(scale);
    // A sleeping body would not notice the new gravity until something else woke it.
    link_.body->SetAwake(true);
  }
}

// Box2D gives static and kinematic bodies a mass of zero, so for them the stored setting is
// returned.
float Rigidbody2D::mass() const {
  if (link_.body && type_ == BodyType2D::Dynamic) {
    link_.world->prepare();
    return link_.body->GetMass();
  }
  return mass_;
}

void Rigidbody2D::setMass(float mass) {
  // Written as a negation so that NaN is refused too.
  if (!(mass > 0.0f)) {
    log::error(fmt::format("physics: the body of \"{}\" cannot have a mass of {}", gameObject().name, mass));
    return;
  }
  mass_ = mass;
  // addBody and removeBody set and clear world, slot and body together, so a world means there is
  // a slot.
  if (link_.world) link_.world->applyMass(*link_.slot);
}

void Rigidbody2D::setUseAutoMass(bool on) {
  autoMass_ = on;
  if (link_.world) link_.world->applyMass(*link_.slot);
}

void Rigidbody2D::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!link_.body) return;
  link_.body->SetFixedRotation(freeze);
  // SetFixedRotation makes Box2D recompute the mass from the fixtures, which would drop mass_.
  link_.world->applyMass(*link_.slot);
}

void Rigidbody2D::setLinearDamping(float damping) {
  linearDamping_ = damping;
  if (link_.body) link_.body->SetLinearDamping(damping);
}

void Rigidbody2D::setAngularDamping(float damping) {
  angularDamping_ = damping;
  if (link_.body) link_.body->SetAngularDamping(damping);
}

void Rigidbody2D::setBullet(bool on) {
  bullet_ = on;
  if (link_.body) link_.body->SetBullet(on);
}

void Rigidbody2D::addForce(glm::vec2 force) {
  if (!link_.body) return;
  link_.world->prepare();  // colliders added this frame give the mass and inertia
  link_.body->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addImpulse(glm::vec2 impulse) {
  if (!link_.body) return;
  link_.world->prepare();  // colliders added this frame give the mass and inertia
  link_.body->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

// Off the centre of mass the impulse changes the spin as well as the velocity.
void Rigidbody2D::addImpulseAtPoint(glm::vec2 impulse, glm::vec2 worldPoint) {
  if (!link_.body) return;
  link_.world->prepare();  // colliders added this frame give the mass and inertia
  link_.body->ApplyLinearImpulse(toB2(impulse), toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque) {
  if (!link_.body) return;
  link_.world->prepare();  // colliders added this frame give the mass and inertia
  link_.body->ApplyTorque(torque, true);
}

glm::vec2 Rigidbody2D::position() const {
  return link_.body ? fromB2(link_.body->GetPosition()) : transform().position2D();
}

float Rigidbody2D::rotation() const {
  if (link_.body) return glm::degrees(link_.body->GetAngle());
  return glm::degrees(detail::poseOf(detail::worldAffine(transform())).angle);
}

// The transform is set even without a body, and addBody later takes its pose from there. With one,
// the body is moved too and keeps its angle.
void Rigidbody2D::setPosition(glm::vec2 position) {
  transform().setPosition2D(position);
  if (!link_.body) return;
  link_.world->teleport(*link_.slot, {position, link_.body->GetAngle()});
  link_.world->writeBack(*link_.slot);
}

bool Rigidbody2D::isAwake() const {
  return link_.body && link_.body->IsAwake();
}

void Rigidbody2D::wakeUp() {
  if (link_.body) link_.body->SetAwake(true);
}

}  // namespace astro
