// The camera rig's follow step.
#include "platform/render/CameraRig.h"

#include <algorithm>

#include <cmath>
#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace astro {

Camera* CameraRig::camera() const { return gameObject().getComponentInChildren<Camera>(true); }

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

void CameraRig::snapToTarget() {
  GameObject* target = follow.get();
  if (!target) return;
  glm::vec2 goal = keepInside(targetPosition() - offset);
  transform().setPosition(glm::vec3(goal, transform().position().z));
}

void CameraRig::start() {
  if (!camera()) log::error(fmt::format("CAMERA RIG {} HAS NO CAMERA", gameObject().name));
  if (snapOnStart) snapToTarget();
}

void CameraRig::lateUpdate() {
  GameObject* target = follow.get();
  if (!target) return;
  const float dt = deltaTime();
  glm::vec3 here = transform().position();
  glm::vec2 aim = targetPosition() - offset;
  glm::vec2 goal(here);
  for (int axis = 0; axis < 2; ++axis) {
    float gap = aim[axis] - here[axis];
    float half = deadZone[axis] * 0.5f;
    if (gap > half) {
      goal[axis] = aim[axis] - half;
    } else if (gap < -half) {
      goal[axis] = aim[axis] + half;
    }
    if (damping[axis] > 0.0f) {
      float keep = std::exp(-dt / damping[axis]);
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
