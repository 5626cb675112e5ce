// The scene's physics world on Box2D: the step, keeping bodies and transforms in step, contact
// and trigger calls to behaviours, ray casts, gravity and which layers collide.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/engine/Layers.h"
#include "platform/engine/SceneSystem.h"
#include "platform/physics/detail/Links.h"

class b2World;
class b2Body;

namespace astro {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Scene;
class SliderJoint2D;

namespace detail {
class ContactBook;
class LayerFilter;
}  // namespace detail

/// What a ray cast hit. Reads false when it hit nothing.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  ///< the collider's body, nullptr when none
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};  ///< the surface normal at the point
  float distance = 0.0f;   ///< from the ray's origin, in world units
  float fraction = 0.0f;   ///< distance / the ray's length
  explicit operator bool() const { return collider != nullptr; }
};

/// One per scene: `scene.system<PhysicsWorld>()`. One world unit is one metre.
///
/// Each fixed step (after every behaviour's fixedUpdate): colliders and bodies added or changed
/// since the last step are built; objects placed by code move their bodies; Box2D steps; bodies
/// that moved write their objects' transforms; then the contacts that step began and ended are
/// handed to the behaviours of both sides, never from inside Box2D. Each pair of colliders gives
/// one enter and, later, one exit, however many pieces their shapes are made of:
/// onCollisionEnter/Exit for solid pairs, onTriggerEnter/Exit when one of them is a trigger.
/// An enter goes to the behaviours that are on, on an active object, on each collider's own
/// object and, when the collider sits on a child of its body, on the body's object too (a
/// behaviour added during a fixed step may hear one before its start()); the exit goes to the
/// same behaviours, if they are still on. Calls come in the same order on every run. Inside
/// them, creating, switching off and removing anything is safe; a removed object stays,
/// touching, until the end of the frame, when the other side gets its exit call.
class PhysicsWorld : public SceneSystem {
 public:
  /// World units per second squared.
  static constexpr float kDefaultGravityY = -9.81f;
  /// Every layer but "Ignore Raycast".
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  glm::vec2 gravity() const;
  void setGravity(glm::vec2 gravity);

  /// The nearest collider on a layer in layerMask that the ray from origin, in direction (any
  /// length but zero), crosses within distance. Trigger areas count unless hitTriggers is
  /// false. A collider the ray starts inside of is not seen. Bodies are where the last step
  /// left them; colliders added since are built first.
  RaycastHit2D raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                       std::uint32_t layerMask = kDefaultRaycastLayers, bool hitTriggers = true);

  /// Colliders on these two layers pass through each other (or collide again with false).
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool layersCollide(int layerA, int layerB) const;

  void fixedStep(float dt) override;
  void objectRemoved(GameObject& object) override;

  /// Where an object moved by physics is seen this frame, as a shift from its transform: back
  /// from its body's last step towards the step before, by the share of a step the clock has not
  /// yet run (1 - Time::fixedStepFraction). There, a body moving at a steady speed moves evenly at
  /// any display rate, one step behind the simulation, which it never changes. The object's own
  /// body counts, or the nearest one above it, so children ride with their body. Zero for what
  /// did not move in the last step, what code has placed since, and what is on no body.
  glm::vec2 motionShift(const GameObject& object) const;

  /// Physics steps run so far.
  std::uint64_t stepCount() const { return steps_; }
  /// The Box2D world underneath, for measurements and tests.
  b2World& box2d() { return *world_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class SliderJoint2D;
  friend class detail::ContactBook;
  friend class detail::LayerFilter;

  // Registration by the components' lifecycle hooks.
  void addBody(Rigidbody2D& body);
  void removeBody(Rigidbody2D& body);
  void bodyTypeChanged(Rigidbody2D& body);
  void applyMass(detail::Slot& slot);
  void addCollider(Collider2D& collider);
  /// notify: run the exit calls of its contacts (false only when it is being deleted).
  void removeCollider(Collider2D& collider, bool notify = true);
  void colliderChanged(Collider2D& collider, bool endContacts);
  void addJoint(SliderJoint2D& joint);
  void removeJoint(SliderJoint2D& joint);

  // Building.
  void prepare();
  void markPending(Collider2D& collider);
  void attach(Collider2D& collider);
  void buildFixtures(Collider2D& collider);
  void destroyFixtures(Collider2D& collider);
  void detachFromSlot(Collider2D& collider);
  detail::Slot& createLoneSlot(Collider2D& collider);
  void destroySlot(detail::Slot& slot);
  b2Body* sensorBodyFor(detail::Slot& slot);
  Rigidbody2D* nearestBody(const Collider2D& collider) const;
  void connectJoint(SliderJoint2D& joint);
  void disconnectJointsOf(b2Body* body);
  void adoptOrphans();
  void teleport(detail::Slot& slot, const detail::Pose2& pose);
  void writeBack(detail::Slot& slot);
  void holdPlace(detail::Slot& slot);
  bool shouldCollide(const Collider2D& a, const Collider2D& b) const;

  // The step.
  void syncFromTransforms();
  void syncToTransforms();

  Scene* scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<detail::ContactBook> contacts_;
  std::unique_ptr<detail::LayerFilter> filter_;
  b2Body* anchor_ = nullptr;  ///< the fixed world that joints hold bodies against
  std::vector<std::unique_ptr<detail::Slot>> slots_;
  std::vector<Collider2D*> colliders_;
  std::vector<Collider2D*> pending_;
  std::vector<SliderJoint2D*> joints_;
  std::vector<std::pair<int, detail::Slot*>> moved_;
  std::vector<detail::Slot*> nested_;
  std::array<std::uint32_t, 32> collisionMasks_;
  std::uint64_t steps_ = 0;
  bool jointsPending_ = false;
  // motionShift's answers for one frame: the objects whose bodies it shifts, and by how much.
  mutable std::vector<std::pair<const GameObject*, glm::vec2>> shifts_;
  mutable std::uint64_t shiftsFrame_ = 0;
  mutable std::uint64_t shiftsStep_ = 0;
  mutable bool shiftsKnown_ = false;
};

}  // namespace astro
