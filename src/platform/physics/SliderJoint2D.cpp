// The slider joint's settings, handed to its Box2D prismatic joint while it is connected.
#include "platform/physics/SliderJoint2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ShapeList.h"

namespace astro {

// Holds the slider's settings and passes them to a Box2D prismatic joint while one exists. Motor
// and limit changes go straight to the live joint through applySettings, whereas a new anchor or
// angle changes the line itself and needs the joint remade.
SliderJoint2D::~SliderJoint2D() {
  if (link_.world) link_.world->removeJoint(*this);
}

void SliderJoint2D::onEnable() {
  scene().system<PhysicsWorld>().addJoint(*this);
}

void SliderJoint2D::onDisable() {
  if (link_.world) link_.world->removeJoint(*this);
}

void SliderJoint2D::setAnchor(glm::vec2 anchor) {
  anchor_ = anchor;
  // Makes connectJoint take the line's origin afresh from where the anchor is now.
  lineFixed_ = false;
  reconnect();
}

void SliderJoint2D::setAngle(float degrees) {
  angle_ = degrees;
  lineFixed_ = false;
  reconnect();
}

void SliderJoint2D::reconnect() {
  if (!link_.world) return;
  // removeJoint clears link_.world, so the pointer is kept for addJoint.
  PhysicsWorld* world = link_.world;
  world->removeJoint(*this);
  world->addJoint(*this);
}

void SliderJoint2D::setUseMotor(bool on) {
  useMotor_ = on;
  applySettings();
}

void SliderJoint2D::setMotor(float speed, float maxForce) {
  motorSpeed_ = speed;
  maxMotorForce_ = std::max(0.0f, maxForce);
  applySettings();
}

void SliderJoint2D::setUseLimits(bool on) {
  useLimits_ = on;
  applySettings();
}

void SliderJoint2D::setLimits(float lower, float upper) {
  lower_ = lower;
  upper_ = upper;
  applySettings();
}

// Without a joint the fields simply wait for connectJoint.
void SliderJoint2D::applySettings() {
  b2PrismaticJoint* joint = link_.joint;
  if (!joint) return;
  joint->EnableMotor(useMotor_);
  joint->SetMotorSpeed(motorSpeed_);
  joint->SetMaxMotorForce(maxMotorForce_);
  joint->EnableLimit(useLimits_);
  joint->SetLimits(std::min(lower_, upper_), std::max(lower_, upper_));
  // A sleeping body would otherwise not respond to a changed motor or limit.
  joint->GetBodyB()->SetAwake(true);
}

float SliderJoint2D::jointTranslation() const {
  return link_.joint ? link_.joint->GetJointTranslation() : 0.0f;
}

float SliderJoint2D::jointSpeed() const {
  return link_.joint ? link_.joint->GetJointSpeed() : 0.0f;
}

}  // namespace astro
