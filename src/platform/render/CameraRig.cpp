// The camera rig's follow step.
#include "platform/render/CameraRig.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"

namespace astro {

Camera* CameraRig::camera() const {
  return gameObject().getComponentInChildren<Camera>(true);
}

float CameraRig::orthographicSize() const {
  const Camera* c = camera();
  return c ? c->orthographicSize : detachedSize_;
}

void CameraRig::setOrthographicSize(float size) {
  if (Camera* c = camera()) c->orthographicSize = size;
  detachedSize_ = size;
}

glm::vec2 CameraRig::targetPosition() const {
  GameObject* target = follow.get();
  if (!target) return glm::vec2(transform().position());
  glm::vec2 at = target->transform().position2D();
  if (const auto* physics = scene().findSystem<PhysicsWorld>()) at += physics->motionShift(*target);
  return at;
}

glm::vec2 CameraRig::targetVelocity(glm::vec2 at, float dt) const {
  if (const GameObject* target = follow.get()) {
    if (const auto* body = target->getComponent<Rigidbody2D>(); body && body->simulated()) return body->velocity();
  }
  return seenTarget_ && dt > 0.0f ? (at - lastTarget_) / dt : glm::vec2(0.0f);
}

void CameraRig::snapToTarget() {
  GameObject* target = follow.get();
  if (!target) return;
  glm::vec2 goal = keepInside(targetPosition() + glm::vec2(lead_, 0.0f) - offset);
  transform().setPosition(glm::vec3(goal, transform().position().z));
}

void CameraRig::start() {
  if (!camera()) log::error(fmt::format("CAMERA RIG {} HAS NO CAMERA", gameObject().name));
  lead_ = direction_ * lookAhead;
  if (snapOnStart) snapToTarget();
}

void CameraRig::lateUpdate() {
  GameObject* target = follow.get();
  if (!target) return;
  const float dt = deltaTime();
  glm::vec3 here = transform().position();
  const glm::vec2 at = targetPosition();
  const glm::vec2 velocity = targetVelocity(at, dt);
  lastTarget_ = at;
  seenTarget_ = true;
  if (velocity.x >= runSpeed) {
    direction_ = 1.0f;
  } else if (velocity.x <= -runSpeed) {
    direction_ = -1.0f;
  }
  const float slide = lookAheadSpeed * dt;
  lead_ += std::clamp(direction_ * lookAhead - lead_, -slide, slide);
  const bool falling = fallSpeed > 0.0f && velocity.y < -fallSpeed;
  glm::vec2 aim = at + glm::vec2(lead_, falling ? (velocity.y + fallSpeed) * fallLead : 0.0f) - offset;
  const glm::vec2 lag(damping.x, falling ? fallDamping : damping.y);
  glm::vec2 goal(here);
  for (int axis = 0; axis < 2; ++axis) {
    float gap = aim[axis] - here[axis];
    float half = deadZone[axis] * 0.5f;
    if (gap > half) {
      goal[axis] = aim[axis] - half;
    } else if (gap < -half) {
      goal[axis] = aim[axis] + half;
    }
    if (lag[axis] > 0.0f) {
      float keep = std::exp(-dt / lag[axis]);
      goal[axis] = goal[axis] + (here[axis] - goal[axis]) * keep;
    }
  }
  if (limits) goal = keepInside(goal);
  if (goal.x != here.x || goal.y != here.y) transform().setPosition({goal.x, goal.y, here.z});
}

glm::vec2 CameraRig::keepInside(glm::vec2 centre) const {
  const Camera* cam = camera();
  if (!limits || !cam) return centre;
  glm::vec2 half = cam->visibleArea().size() * 0.5f;
  for (int axis = 0; axis < 2; ++axis) {
    float low = limits->min[axis] + half[axis];
    float high = limits->max[axis] - half[axis];
    // A level narrower than the view keeps the view centred on it.
    centre[axis] = low > high ? (limits->min[axis] + limits->max[axis]) * 0.5f : std::clamp(centre[axis], low, high);
  }
  return centre;
}

}  // namespace astro
