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
  // Stored even when a camera took the value, so orthographicSize() still returns it if that
  // camera goes away later.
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
    // A simulated body reports its own velocity; any other target falls through to the difference
    // between two frames.
    if (const auto* body = target->getComponent<Rigidbody2D>(); body && body->simulated()) return body->velocity();
  }
  // The first frame has no earlier position and a paused one has dt 0, so both count as standing
  // still.
  return seenTarget_ && dt > 0.0f ? (at - lastTarget_) / dt : glm::vec2(0.0f);
}

glm::vec2 CameraRig::followPosition() const {
  return followed_ ? *followed_ : glm::vec2(transform().position());
}

void CameraRig::snapToTarget() {
  GameObject* target = follow.get();
  if (!target) return;
  // Uses the same lead and offset as lateUpdate(), but no fall lead, dead zone or damping.
  glm::vec2 goal = keepInside(targetPosition() + glm::vec2(lead_, 0.0f) - offset);
  transform().setPosition(glm::vec3(goal, transform().position().z));
  // The followed place and the drawn view must jump together, with the speed cleared, or chase()
  // would pull the view away from the target again.
  if (followed_) followed_ = goal;
  viewVelocity_ = glm::vec2(0.0f);
}

glm::vec2 CameraRig::chase(glm::vec2 view, glm::vec2 followed, glm::vec2 followedVelocity, float dt) {
  // Aim for the followed place's speed plus a closing speed that can still brake to a stop at
  // maxAcceleration before the gap is gone, and change speed by no more than it allows.
  constexpr float kClosing = 0.12f;  // seconds: the closing speed shrinks the gap by this time constant
  const glm::vec2 gap = followed - view;
  const float distance = glm::length(gap);
  glm::vec2 wanted = followedVelocity;
  // At distance 0 there is no direction to normalise, and dividing would give NaN.
  if (distance > 0.0f) {
    // The smaller limit wins. With maxAcceleration 50, a gap of 1 gives min(8.3, 10) = 8.3 units
    // per second, and a gap of 4 gives min(33.3, 20) = 20, the speed from which it can still brake
    // within 4 units.
    wanted += gap / distance * std::min(distance / kClosing, std::sqrt(2.0f * maxAcceleration * distance));
  }
  glm::vec2 change = wanted - viewVelocity_;
  const float most = maxAcceleration * dt;
  if (glm::length(change) > most) change *= most / glm::length(change);
  viewVelocity_ += change;
  glm::vec2 next = view + viewVelocity_ * dt;
  const glm::vec2 inside = keepInside(next);
  for (int axis = 0; axis < 2; ++axis) {
    // Drops the speed on an axis the limits stopped, so the view doesn't have to brake from it
    // before leaving the edge.
    if (inside[axis] != next[axis]) viewVelocity_[axis] = 0.0f;
  }
  return inside;
}

void CameraRig::start() {
  if (!camera()) log::error(fmt::format("CAMERA RIG {} HAS NO CAMERA", gameObject().name));
  // Starts at the full look-ahead, so the view doesn't slide into it during the first frames.
  lead_ = direction_ * lookAhead;
  followed_.reset();
  // Must come before the snap, which moves followed_ only when it already holds a value.
  if (maxAcceleration > 0.0f) followed_ = glm::vec2(transform().position());
  if (snapOnStart) snapToTarget();
}

void CameraRig::lateUpdate() {
  GameObject* target = follow.get();
  if (!target) return;
  const float dt = deltaTime();
  const glm::vec3 drawn = transform().position();
  // Damping and dead zone work from the followed place, not the drawn one, so the lag of chase()
  // never feeds back into it.
  const glm::vec3 here = followed_ ? glm::vec3(*followed_, drawn.z) : drawn;
  const glm::vec2 at = targetPosition();
  const glm::vec2 velocity = targetVelocity(at, dt);
  // Updated only after targetVelocity() has compared the old value with the new position.
  lastTarget_ = at;
  seenTarget_ = true;
  // Between -runSpeed and runSpeed the last direction stays, so a target that stops keeps its
  // look-ahead.
  if (velocity.x >= runSpeed) {
    direction_ = 1.0f;
  } else if (velocity.x <= -runSpeed) {
    direction_ = -1.0f;
  }
  const float slide = lookAheadSpeed * dt;
  // With lookAhead 2 and lookAheadSpeed 4, turning round moves the lead from 2 to -2 in one
  // second.
  lead_ += std::clamp(direction_ * lookAhead - lead_, -slide, slide);
  const bool falling = fallSpeed > 0.0f && velocity.y < -fallSpeed;
  // Has to run before the aim is lowered, as it moves fallBlend_ on for this frame.
  const bool dropping = updateFallView(at, velocity, dt);
  // Only the speed past fallSpeed counts: at velocity -12, fallSpeed 8 and fallLead 0.1 the aim
  // drops by 0.4 units.
  glm::vec2 aim = at + glm::vec2(lead_, falling ? (velocity.y + fallSpeed) * fallLead : 0.0f) - offset;
  aim.y -= fallBlend_ * fallView;
  const glm::vec2 lag(damping.x, falling || dropping ? fallDamping : damping.y);
  glm::vec2 goal(here);
  for (int axis = 0; axis < 2; ++axis) {
    // Inside the dead zone the goal stays at the present place. With a zone 2 wide and a gap of 3,
    // the goal moves by 2, leaving the target's aim on the zone's edge.
    float gap = aim[axis] - here[axis];
    float half = deadZone[axis] * 0.5f;
    if (gap > half) {
      goal[axis] = aim[axis] - half;
    } else if (gap < -half) {
      goal[axis] = aim[axis] + half;
    }
    if (lag[axis] > 0.0f) {
      // The exponential makes damping independent of frame rate for a still aim: at lag 0.2, one
      // step of 0.1 s keeps 61% of the distance, and so do two steps of 0.05 s.
      float keep = std::exp(-dt / lag[axis]);
      goal[axis] = goal[axis] + (here[axis] - goal[axis]) * keep;
    }
  }
  if (limits) goal = keepInside(goal);
  if (followed_) {
    const glm::vec2 speed = dt > 0.0f ? (goal - glm::vec2(here)) / dt : glm::vec2(0.0f);
    followed_ = goal;
    // With no time passed the drawn view holds still, though followed_ has already taken the goal.
    goal = dt > 0.0f ? chase(glm::vec2(drawn), goal, speed, dt) : glm::vec2(drawn);
  }
  if (goal.x != drawn.x || goal.y != drawn.y) transform().setPosition({goal.x, goal.y, drawn.z});
}

bool CameraRig::updateFallView(glm::vec2 at, glm::vec2 velocity, float dt) {
  if (fallView <= 0.0f) return false;
  // While the target rises or stands the top follows it, so the drop is measured from where the
  // descent began; the first call sets it too.
  if (velocity.y >= 0.0f || !seenFall_) topOfFlight_ = at.y;
  seenFall_ = true;
  const bool dropping = velocity.y < 0.0f && topOfFlight_ - at.y > fallViewAfter;
  // The lower bound on the times avoids dividing by zero. With fallViewEase 0.2 and frames of 0.02
  // s, the blend grows by 0.1 a frame and is full after ten.
  const float rate = dropping ? dt / std::max(fallViewEase, 1e-3f) : -dt / std::max(fallViewReturn, 1e-3f);
  fallBlend_ = std::clamp(fallBlend_ + rate, 0.0f, 1.0f);
  return dropping;
}

glm::vec2 CameraRig::keepInside(glm::vec2 centre) const {
  const Camera* cam = camera();
  if (!limits || !cam) return centre;
  glm::vec2 half = cam->visibleArea().size() * 0.5f;
  for (int axis = 0; axis < 2; ++axis) {
    // For limits from 0 to 30 and a view 16 wide, the centre may run from 8 to 22. For limits from
    // 0 to 10, low is 8 and high is 2, a range std::clamp must not be given, so the centre becomes
    // 5.
    float low = limits->min[axis] + half[axis];
    float high = limits->max[axis] - half[axis];
    // A level narrower than the view keeps the view centred on it.
    centre[axis] = low > high ? (limits->min[axis] + limits->max[axis]) * 0.5f : std::clamp(centre[axis], low, high);
  }
  return centre;
}

}  // namespace astro
