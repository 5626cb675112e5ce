// Colliders: the shapes with which a scene object touches others or holds a trigger area, and
// the contact record that solid contacts hand to behaviours.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/physics/detail/Links.h"

namespace astro {

class GameObject;
class Rigidbody2D;

namespace detail {
class ContactBook;
class ShapeList;
}  // namespace detail

/// One point of a solid contact, in world units.
struct ContactPoint2D {
  glm::vec2 point{0.0f};
  float separation = 0.0f;  ///< negative while the shapes overlap
};

/// A solid contact as one side sees it, handed to onCollisionEnter / onCollisionExit. Valid
/// during the call only; keep a Handle to the collider or object to hold on to them.
struct Collision2D {
  /// The other collider: the one that touched this side's collider.
  Collider2D* collider = nullptr;
  /// The other object: the object holding the other side's body, or the other collider's own
  /// object when that side has no body. It differs from collider's object only for a collider
  /// placed on a child of a body.
  GameObject* gameObject = nullptr;
  /// The other side's body, nullptr when it has none.
  Rigidbody2D* rigidbody = nullptr;
  /// This side's collider in the contact.
  Collider2D* ownCollider = nullptr;
  /// Unit normal pointing from the other side toward this one (a body landing on a floor sees
  /// (0, 1)). Zero in exit calls.
  glm::vec2 normal{0.0f};
  /// Where the shapes touch when the contact begins; none in exit calls.
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;
  /// The other side's velocity minus this side's, in units per second, as the contact began
  /// (for an exit: as it ended).
  glm::vec2 relativeVelocity{0.0f};

  /// The tag of the other collider's own object ("the other collider's tag").
  const std::string& colliderTag() const;
  /// The tag of the other object ("the other object's tag").
  const std::string& objectTag() const;
};

/// The base of every collider. A collider belongs to the nearest Rigidbody2D on its object or
/// above it; with none, it is static and stays where its object is placed.
///
/// - A trigger collider holds an area: it does not push, and reports onTriggerEnter/Exit.
///   Trigger areas report overlaps with every other collider (static, kinematic, dynamic or
///   bodiless) except those of their own body (for a bodiless one, of its own object).
/// - A solid collider reports onCollisionEnter/Exit against solid colliders of other bodies
///   when at least one of the two is dynamic.
/// - Switching a collider off, hiding its object or removing it ends its contacts at once: the
///   exit calls run right then (for a removed object, during the end-of-frame removal).
/// - The object's layer decides which ray casts see it (see PhysicsWorld).
/// - Shapes follow the whole transform: offset, scale, mirroring and the parents' transforms.
///
/// Changes to the shape take effect before the next physics step or query.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  glm::vec2 offset() const { return offset_; }
  void setOffset(glm::vec2 offset);
  bool isTrigger() const { return trigger_; }
  /// Switching between solid and trigger ends the collider's contacts first.
  void setTrigger(bool trigger);
  float friction() const { return friction_; }
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }
  void setBounciness(float bounciness);
  /// Mass per square unit; counts only for bodies that use automatic mass.
  float density() const { return density_; }
  void setDensity(float density);

  /// The body this collider belongs to, nullptr when none.
  Rigidbody2D* attachedRigidbody() const;
  /// The object of the attached body, or this collider's own object when there is none.
  GameObject& bodyObject() const;
  /// True while the last physics step saw the two colliders touching or overlapping.
  bool isTouching(const Collider2D& other) const;

  /// Solid contacts with colliders whose other object (the object of their body, or their own
  /// when bodiless) carries one of these tags still begin and end, with their calls, but
  /// neither side pushes the other: the two pass through each other.
  void setPassThroughTags(std::vector<std::string> tags) { passThroughTags_ = std::move(tags); }
  const std::vector<std::string>& passThroughTags() const { return passThroughTags_; }
  /// True when this collider passes through the other one (see setPassThroughTags).
  bool passesThrough(const Collider2D& other) const;

  void onEnable() override;
  void onDisable() override;

 protected:
  /// Adds this collider's shapes to out. toBody maps the collider's object space (where the
  /// offset and sizes are given) into its body's frame.
  virtual void buildShapes(const detail::Affine2& toBody, detail::ShapeList& out) const = 0;
  /// Subclasses call this when a size or point changes.
  void geometryChanged();

 private:
  friend class PhysicsWorld;
  friend class detail::ContactBook;
  glm::vec2 offset_{0.0f};
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  float density_ = 1.0f;
  bool trigger_ = false;
  std::vector<std::string> passThroughTags_;
  detail::ColliderLink link_;
};

}  // namespace astro
