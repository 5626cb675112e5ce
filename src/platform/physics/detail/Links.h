// What the physics world keeps on each component and for each simulated body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/detail/Geometry.h"

class b2Body;
class b2Fixture;
class b2PrismaticJoint;

namespace astro {
class Collider2D;
class GameObject;
class PhysicsWorld;
class Rigidbody2D;
}  // namespace astro

namespace astro::detail {

constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

/// One simulated body: a Rigidbody2D's, or the own body of a collider with no body above it.
struct Slot {
  Rigidbody2D* rigidbody = nullptr;  ///< nullptr for a collider's own body
  Collider2D* lone = nullptr;        ///< the collider whose own body this is
  GameObject* object = nullptr;      ///< the object whose pose the body takes
  b2Body* body = nullptr;
  /// Trigger areas of a body that is not dynamic sit on this dynamic, weightless body that
  /// moves with it, so that Box2D reports their overlaps with static and kinematic things.
  b2Body* sensorBody = nullptr;
  std::vector<Collider2D*> colliders;
  std::uint64_t stamp = 0;  ///< hierarchy stamp of object when the pose was last synced
  Pose2 synced;             ///< the pose last taken from or written to the object
  /// The body's pose as the last step began (code's moves applied), and that step's number
  /// (none yet for a new body).
  Pose2 before;
  std::uint64_t steppedAt = static_cast<std::uint64_t>(-1);
  std::size_t index = kNotListed;
};

/// A collider's share of the world.
struct ColliderLink {
  PhysicsWorld* world = nullptr;
  Slot* slot = nullptr;
  std::vector<b2Fixture*> fixtures;
  Affine2 builtMap;  ///< the map from the collider's object into the body used for fixtures
  std::uint64_t stamp = 0;
  std::uint64_t chain = 0;
  int builtLayer = 0;
  std::size_t index = kNotListed;
  bool pending = false;   ///< waits to be (re)built before the next step or query
  bool orphaned = false;  ///< its world went with a scene; the next world adopts it
  bool warned = false;    ///< an unbuildable shape has been reported once
};

/// A body's share of the world.
struct BodyLink {
  PhysicsWorld* world = nullptr;
  Slot* slot = nullptr;
  b2Body* body = nullptr;
  bool orphaned = false;
};

/// A joint's share of the world.
struct JointLink {
  PhysicsWorld* world = nullptr;
  b2PrismaticJoint* joint = nullptr;
  std::size_t index = kNotListed;
  bool orphaned = false;
  bool warned = false;
};

}  // namespace astro::detail
