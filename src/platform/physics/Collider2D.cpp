// The collider base: settings that rebuild fixtures, and joining and leaving the world.
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/ContactBook.h"

namespace astro {

// Holds a collider's settings and keeps them in step with the physics world it has joined.
// Friction and bounciness are written straight to the live fixtures, while offset, density,
// trigger and shape changes go to PhysicsWorld through colliderChanged, and are merely stored
// while link_.world is null. onEnable joins the world and onDisable leaves it.
const std::string& Collision2D::colliderTag() const {
  return collider->gameObject().tag;
}
const std::string& Collision2D::objectTag() const {
  return gameObject->tag;
}

Collider2D::~Collider2D() {
  if (link_.world) link_.world->removeCollider(*this, false);
}

void Collider2D::setOffset(glm::vec2 offset) {
  if (offset_ == offset) return;
  offset_ = offset;
  geometryChanged();
}

void Collider2D::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  if (link_.world) link_.world->colliderChanged(*this, true);
}

void Collider2D::setFriction(float friction) {
  friction_ = friction;
  for (b2Fixture* f : link_.fixtures) f->SetFriction(friction);
}

void Collider2D::setBounciness(float bounciness) {
  bounciness_ = bounciness;
  for (b2Fixture* f : link_.fixtures) f->SetRestitution(bounciness);
}

void Collider2D::setDensity(float density) {
  if (density_ == density) return;
  density_ = density;
  geometryChanged();
}

void Collider2D::geometryChanged() {
  link_.warned = false;
  if (link_.world) link_.world->colliderChanged(*this, false);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Once linked, the slot already names the body; the walk below serves a collider without a slot.
  // It starts at the collider's own object, so the nearest body wins, and a disabled one is
  // skipped in favour of one further up.
  if (link_.slot) return link_.slot->rigidbody;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (Rigidbody2D* rb : t->gameObject().getComponents<Rigidbody2D>()) {
      if (rb->isActiveAndEnabled()) return rb;
    }
  }
  return nullptr;
}

GameObject& Collider2D::bodyObject() const {
  Rigidbody2D* rb = attachedRigidbody();
  return rb ? rb->gameObject() : gameObject();
}

bool Collider2D::passesThrough(const Collider2D& other) const {
  if (passThroughTags_.empty()) return false;
  const Rigidbody2D* body = other.link_.slot ? other.link_.slot->rigidbody : other.attachedRigidbody();
  // The body's object decides, not the collider's: a collider on a child tagged "Foot" under a
  // body tagged "Player" matches "Player" only.
  const std::string& tag = body ? body->gameObject().tag : other.gameObject().tag;
  return std::find(passThroughTags_.begin(), passThroughTags_.end(), tag) != passThroughTags_.end();
}

bool Collider2D::isTouching(const Collider2D& other) const {
  // The first test also rules out two colliders in no world, whose null pointers would compare
  // equal.
  return link_.world && link_.world == other.link_.world && link_.world->contacts_->touching(*this, other);
}

void Collider2D::onEnable() {
  scene().system<PhysicsWorld>().addCollider(*this);
}

void Collider2D::onDisable() {
  if (link_.world) link_.world->removeCollider(*this);
}

}  // namespace astro
