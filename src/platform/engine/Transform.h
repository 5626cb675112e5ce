// Position, rotation and scale of a scene object, local to its parent, with its children.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace astro {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values, relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    ++version_;
  }
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& r) {
    localRotation_ = r;
    ++version_;
  }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    ++version_;
  }
  /// Local rotation as Euler angles in degrees (x, y, z), applied z, then x, then y.
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  // World values.
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  /// Shorthand for the world position on the plane of play.
  glm::vec2 position2D() const { return glm::vec2(position()); }
  void setPosition2D(const glm::vec2& p) { setPosition(glm::vec3(p, position().z)); }
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  /// World scale, ignoring any shear from rotated, non-uniformly scaled parents.
  glm::vec3 lossyScale() const;
  void translate(const glm::vec3& worldDelta) { setPosition(position() + worldDelta); }
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  /// The object's +x axis in world space.
  glm::vec3 right() const;
  glm::vec3 up() const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the object keeps its place in the world.
  void setParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
  /// A direct child by object name, or a path "a/b" of names; nullptr when absent.
  Transform* find(const std::string& path) const;
  bool isChildOf(const Transform& other) const;
  Transform& root();

  /// Grows whenever this transform's own local values change (physics uses it to see teleports).
  unsigned version() const { return version_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  unsigned version_ = 0;
};

}  // namespace astro
