// Transform maths and re-parenting.
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/engine/GameObject.h"

namespace astro {

namespace {
glm::quat fromEulerDegrees(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  // Applied about z first, then x, then y.
  return glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z));
}

glm::vec3 toEulerDegrees(const glm::quat& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(q), y, x, z);
  // Brings an angle into 0 to 360, with 360 itself excluded. fmod keeps the sign, so -450 becomes
  // -90 and then 270. Values just under a full turn, such as 359.9998, snap to 0 so that rounding
  // noise does not show up as nearly 360.
  auto wrap = [](float radians) {
    float deg = glm::degrees(radians);
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    if (deg > 359.9995f) deg = 0;
    return deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}
}  // namespace

glm::vec3 Transform::localEulerAngles() const {
  return toEulerDegrees(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  setLocalRotation(fromEulerDegrees(degrees));
}

// A point is scaled, then rotated, then moved, and after that goes through the parent's matrix.
// Nothing is cached: each call walks up to the root, so its cost grows with depth.
glm::mat4 Transform::localToWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorld() * local : local;
}

glm::vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  // The local position is already in the parent's space, so this object's own rotation and scale
  // play no part.
  return glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f));
}

void Transform::setPosition(const glm::vec3& world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  setLocalPosition(glm::vec3(parent_->worldToLocal() * glm::vec4(world, 1.0f)));
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
  // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const {
  return toEulerDegrees(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
  setRotation(fromEulerDegrees(degrees));
}

glm::vec3 Transform::lossyScale() const {
  // Multiplies axis by axis up the chain: a local x scale of 3 under a parent of 2 gives 6.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}

// Asking for the present parent, or for one that would make a cycle, leaves everything unchanged.
// Without worldPositionStays the local values are kept, so the object moves with its new parent's
// frame.
void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The walk starts at the new parent itself, so an object cannot become its own parent either.
  for (Transform* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // The world values must be read before parent_ changes, since they are computed through the old
  // parent chain.
  glm::vec3 worldPos = position();
  glm::quat worldRot = rotation();
  glm::vec3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    // The world setters convert through parent_, so they run only after the new link is in place.
    setPosition(worldPos);
    setRotation(worldRot);
    glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Local scale is world scale over parent scale: 6 under a parent of 2 becomes 3. On an axis
    // where the parent's scale is 0 there is no quotient, and the world value is stored as it is.
    auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
    setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)});
  }
  // Counts the move even when no local value was set, because the object's place in the world may
  // still have changed.
  ++version_;
  owner_->refreshActivity();
}

// Children are tried in order. If one matches the first name but lacks the rest of the path, the
// search goes on to the next child of that name: for "a/b" with two children "a", the second is
// tried when the first has no "b".
Transform* Transform::find(const std::string& path) const {
  auto slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name == head) {
      if (slash == std::string::npos) return c;
      if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
  }
  return nullptr;
}

// Looks at ancestors of any depth and starts with this transform, so a transform counts as a child
// of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* p = this; p; p = p->parent_) {
    if (p == &other) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace astro
