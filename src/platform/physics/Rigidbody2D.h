// A physics body on a scene object: it moves the object (dynamic, kinematic) or holds it in
// place (static), and gathers the colliders on the object and its children.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/detail/Links.h"

namespace astro {

enum class BodyType2D {
  Dynamic,    ///< moved by gravity, forces, impulses and contacts
  Kinematic,  ///< moved only by its velocity; pushes dynamic bodies, is never pushed
  Static,     ///< does not move unless its object is placed by code
};

/// A body. The colliders on its object and on its children (down to the next body) belong to
/// it. Its object's transform and the body stay in step:
/// - after each physics step, a dynamic or kinematic body that moved writes its object's world
///   position and turns it about z (mirroring and tilts about other axes are kept);
/// - before each step, an object placed by code, or carried by a parent that code moves, moves
///   its body there (velocity is kept). So a body made a child of an object that code moves
///   (a shuttle platform) rides along with it, and leaves it cleanly when detached with its
///   world position kept. A parent moved by physics (a body on a slider joint) does not carry
///   it: the contact between them does, as between any two bodies.
///
/// While the component is off, its colliders act as if it were not there (they belong to the
/// next body above, or are static).
/// Values set before the body takes part (its object inactive, the component off) are kept and
/// used when it does. Forces and impulses given then are dropped. Angles are in degrees.
class Rigidbody2D : public Component {
 public:
  explicit Rigidbody2D(BodyType2D type = BodyType2D::Dynamic) : type_(type) {}
  ~Rigidbody2D() override;

  BodyType2D bodyType() const { return type_; }
  void setBodyType(BodyType2D type);

  /// World units per second.
  glm::vec2 velocity() const;
  void setVelocity(glm::vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  /// How much of the world's gravity acts on the body (1 by default).
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);

  /// The body's mass (1 by default), whatever its colliders' size. With automatic mass the
  /// colliders' area times density gives it instead.
  float mass() const;
  void setMass(float mass);
  bool useAutoMass() const { return autoMass_; }
  void setUseAutoMass(bool on);

  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  float linearDamping() const { return linearDamping_; }
  void setLinearDamping(float damping);
  float angularDamping() const { return angularDamping_; }
  void setAngularDamping(float damping);
  /// Continuous collision against other moving bodies, for small fast ones.
  bool isBullet() const { return bullet_; }
  void setBullet(bool on);

  /// A force (mass × units/s²) for the next physics step.
  void addForce(glm::vec2 force);
  /// An instant change of momentum: the velocity changes by impulse / mass.
  void addImpulse(glm::vec2 impulse);
  void addImpulseAtPoint(glm::vec2 impulse, glm::vec2 worldPoint);
  void addTorque(float torque);

  /// The body's world position and angle (its object's while it takes no part).
  glm::vec2 position() const;
  float rotation() const;
  /// Moves the body and its object at once (a teleport; velocity is kept).
  void setPosition(glm::vec2 position);

  bool isAwake() const;
  void wakeUp();
  /// True while the body takes part in the simulation.
  bool simulated() const { return link_.body != nullptr; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  BodyType2D type_;
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  bool autoMass_ = false;
  bool freezeRotation_ = false;
  bool bullet_ = false;
  detail::BodyLink link_;
};

}  // namespace astro
