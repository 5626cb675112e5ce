// The contact ledger: what Box2D reports during a step is counted per pair of colliders, and
// handed to behaviours after the step as one enter and one exit per pair.
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/physics/Collider2D.h"

namespace astro {
class Behaviour;
class GameObject;
class Rigidbody2D;
}  // namespace astro

namespace astro::detail {

/// Box2D's listener. Its callbacks only count and record; behaviours are called from
/// dispatch() after the step, or from flush() when a collider leaves the world.
class ContactBook : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  /// Switches off the push of a solid contact that either side passes through.
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  /// Enter and exit calls for every pair whose state the step changed.
  void dispatch();
  /// Ends every contact of a collider whose fixtures are gone: exit calls run now.
  void flush(const Collider2D& collider);
  /// Drops a collider's pairs without any call (it is being deleted outside the frame).
  void forget(const Collider2D& collider);
  /// The same as flush for every collider on this object.
  void flushObject(const GameObject& object);
  bool touching(const Collider2D& a, const Collider2D& b) const;
  /// Forgets everything without calls (the world is going).
  void clear();

 private:
  using Key = std::pair<const Collider2D*, const Collider2D*>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
    }
  };
  struct Side {
    Collider2D* collider = nullptr;
    Handle<GameObject> bodyObject;  ///< "the other object" for the opposite side
    Handle<Rigidbody2D> rigidbody;
    glm::vec2 velocity{0.0f};
    std::vector<Handle<Behaviour>> told;  ///< the behaviours that had the enter call
  };
  struct Pair {
    std::array<Side, 2> sides;
    int touching = 0;  ///< Box2D contacts of the two colliders' pieces now touching
    bool reported = false;
    bool trigger = false;
    glm::vec2 normal{0.0f};  ///< from sides[0] toward sides[1]
    std::array<ContactPoint2D, 2> points{};
    int pointCount = 0;
    std::uint64_t serial = 0;  ///< order of first contact, so exits run in a repeatable order
  };

  static Key keyOf(const Collider2D* a, const Collider2D* b) { return a < b ? Key(a, b) : Key(b, a); }
  void record(Pair& pair, b2Contact* contact);
  void enter(const Key& key);
  void exit(const Pair& pair);
  void exitAll(std::vector<Pair> ended);
  void call(const Pair& pair, size_t side, Behaviour& receiver, bool entering);

  std::unordered_map<Key, Pair, KeyHash> pairs_;
  std::vector<Key> dirty_;
  std::uint64_t nextSerial_ = 0;
};

}  // namespace astro::detail
