// Counting Box2D's contacts per pair of colliders and handing enters and exits to behaviours.
#include "platform/physics/detail/ContactBook.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/detail/ShapeList.h"

namespace astro::detail {

namespace {
// The user data of a fixture carries its collider as a plain integer. It can be null, so the
// callbacks here check both sides before using them.
Collider2D* colliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Appends to out in component order, which lets enter() gather the collider's object and then its
// body's object into one list.
void collectReceivers(GameObject* object, std::vector<Behaviour*>& out) {
  if (!object) return;
  for (const auto& component : object->components()) {
    if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && b->isActiveAndEnabled()) out.push_back(b);
  }
}
}  // namespace

// Box2D reports contacts per pair of fixtures, and one collider may have several. A box sliding
// over two pieces of another collider counts 0, 1, 2, 1, 0, and the pair is marked dirty just at
// the first 1 and the final 0.
void ContactBook::BeginContact(b2Contact* contact) {
  Collider2D* a = colliderOf(contact->GetFixtureA());
  Collider2D* b = colliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  Key key = keyOf(a, b);
  Pair& pair = pairs_[key];
  if (pair.touching++ == 0) {
    // A pair that touches again before its exit was due (its pieces were rebuilt) keeps what
    // its enter calls said, so the exit goes to the same behaviours.
    if (!pair.reported) {
      pair.serial = nextSerial_++;
      record(pair, contact);
    }
    dirty_.push_back(key);
  }
}

// The pair stays in the ledger at zero until dispatch(), so a new contact in the same step can
// revive it. An end with no counted begin is ignored, because flush() or forget() may already have
// erased the pair.
void ContactBook::EndContact(b2Contact* contact) {
  Collider2D* a = colliderOf(contact->GetFixtureA());
  Collider2D* b = colliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  Key key = keyOf(a, b);
  auto it = pairs_.find(key);
  if (it == pairs_.end() || it->second.touching <= 0) return;
  if (--it->second.touching == 0) dirty_.push_back(key);
}

// Box2D enables a contact again at its next update, so this has to be repeated every step. The
// contact still counts as touching, and the enter and exit calls still come.
void ContactBook::PreSolve(b2Contact* contact, const b2Manifold*) {
  Collider2D* a = colliderOf(contact->GetFixtureA());
  Collider2D* b = colliderOf(contact->GetFixtureB());
  if (a && b && (a->passesThrough(*b) || b->passesThrough(*a))) contact->SetEnabled(false);
}

// Copies everything the later calls need, because the contact may be gone and the solver may have
// changed the velocities by the time dispatch() runs.
void ContactBook::record(Pair& pair, b2Contact* contact) {
  // Sides in Box2D's order, not by address, so calls come in the same order on every run.
  b2Fixture* fixtures[2] = {contact->GetFixtureA(), contact->GetFixtureB()};
  pair.trigger = fixtures[0]->IsSensor() || fixtures[1]->IsSensor();

  b2WorldManifold world;
  contact->GetWorldManifold(&world);
  pair.pointCount = pair.trigger ? 0 : contact->GetManifold()->pointCount;
  pair.normal = fromB2(world.normal);
  for (int i = 0; i < pair.pointCount; ++i) {
    pair.points[static_cast<size_t>(i)] = {fromB2(world.points[i]), world.separations[i]};
  }
  for (size_t i = 0; i < 2; ++i) {
    Side& side = pair.sides[i];
    side.collider = colliderOf(fixtures[i]);
    Rigidbody2D* body = side.collider->link_.slot ? side.collider->link_.slot->rigidbody : nullptr;
    side.rigidbody = Handle<Rigidbody2D>(body);
    side.bodyObject = Handle<GameObject>(body ? &body->gameObject() : &side.collider->gameObject());
    const b2Body* b2 = fixtures[i]->GetBody();
    // The velocity at the first contact point includes the body's spin. Triggers have no points
    // and use the velocity of the body's centre.
    side.velocity = pair.pointCount > 0 ? fromB2(b2->GetLinearVelocityFromWorldPoint(world.points[0]))
                                        : fromB2(b2->GetLinearVelocity());
  }
}

// Goes by the state at the end of the step, not by single events: a pair that began and ended
// within one step is erased without calls. A key listed twice does no harm, since the second visit
// finds the pair reported or gone.
void ContactBook::dispatch() {
  // Calls may switch colliders off or make new ones; the list may grow while it is read.
  for (size_t i = 0; i < dirty_.size(); ++i) {
    Key key = dirty_[i];
    auto it = pairs_.find(key);
    if (it == pairs_.end()) continue;
    if (it->second.touching > 0) {
      if (!it->second.reported) {
        // Set before the calls, so that a flush() made from inside one of them sees a reported
        // pair and sends the exits.
        it->second.reported = true;
        enter(key);
      }
    } else {
      // Moved out and erased before the exit calls, which may change the ledger and invalidate the
      // iterator.
      Pair ended = std::move(it->second);
      pairs_.erase(it);
      if (ended.reported) exit(ended);
    }
  }
  dirty_.clear();
}

void ContactBook::enter(const Key& key) {
  auto it = pairs_.find(key);
  if (it == pairs_.end() || !it->second.reported) return;
  Pair snapshot = it->second;  // calls may change the ledger
  // A call may end the pair (a monster killed by a bullet switches its collider off): the exit
  // then goes at once to those already told. Every other receiver on either side still hears
  // the enter, each followed by its exit, so a bullet's own rule runs on the hit that kills.
  std::vector<std::pair<size_t, Behaviour*>> lateComers;
  for (size_t side = 0; side < 2; ++side) {
    std::vector<Behaviour*> receivers;
    const Side& me = snapshot.sides[side];
    GameObject* own = &me.collider->gameObject();
    collectReceivers(own, receivers);
    // A collider on the body's own object would otherwise have its behaviours called twice.
    if (GameObject* body = me.bodyObject.get(); body != own) collectReceivers(body, receivers);
    for (Behaviour* b : receivers) {
      if (!b->isActiveAndEnabled()) continue;
      // Looked up afresh for each receiver, since the call before may have erased the pair or
      // rehashed the map.
      auto now = pairs_.find(key);
      if (now == pairs_.end() || !now->second.reported) {
        lateComers.emplace_back(side, b);
        continue;
      }
      // Noted before the call: if this very call ends the pair, its exit must reach this behaviour
      // too.
      now->second.sides[side].told.emplace_back(b);
      call(snapshot, side, *b, true);
    }
  }
  for (auto [side, b] : lateComers) {
    Handle<Behaviour> receiver(b);
    if (receiver && receiver->isActiveAndEnabled()) call(snapshot, side, *receiver, true);
    if (receiver && receiver->isActiveAndEnabled()) call(snapshot, side, *receiver, false);
  }
}

void ContactBook::exit(const Pair& pair) {
  for (size_t side = 0; side < 2; ++side) {
    for (const Handle<Behaviour>& told : pair.sides[side].told) {
      if (Behaviour* b = told.get(); b && b->isActiveAndEnabled()) call(pair, side, *b, false);
    }
  }
}

void ContactBook::call(const Pair& pair, size_t side, Behaviour& receiver, bool entering) {
  const Side& me = pair.sides[side];
  const Side& other = pair.sides[1 - side];
  if (pair.trigger) {
    if (entering) {
      receiver.onTriggerEnter(*other.collider);
    } else {
      receiver.onTriggerExit(*other.collider);
    }
    return;
  }
  Collision2D collision;
  collision.collider = other.collider;
  collision.gameObject = other.bodyObject.get() ? other.bodyObject.get() : &other.collider->gameObject();
  collision.rigidbody = other.rigidbody.get();
  collision.ownCollider = me.collider;
  if (entering) {
    // The stored normal runs from side 0 to side 1, and a receiver gets it pointing toward itself.
    // With (1, 0) stored, side 0 is given (-1, 0) and side 1 is given (1, 0).
    collision.normal = side == 0 ? -pair.normal : pair.normal;
    collision.contacts = pair.points;
    collision.contactCount = pair.pointCount;
    collision.relativeVelocity = other.velocity - me.velocity;
    receiver.onCollisionEnter(collision);
  } else {
    // An exit uses the velocities of this moment, not the recorded ones, and counts a side without
    // a rigidbody as standing still. Normal and contacts are left at their defaults.
    glm::vec2 otherVelocity = other.rigidbody ? other.rigidbody->velocity() : glm::vec2(0.0f);
    glm::vec2 ownVelocity = me.rigidbody ? me.rigidbody->velocity() : glm::vec2(0.0f);
    collision.relativeVelocity = otherVelocity - ownVelocity;
    receiver.onCollisionExit(collision);
  }
}

// Erases first and calls afterwards, because exit calls may change the ledger. Keys left in dirty_
// are skipped by dispatch().
void ContactBook::flush(const Collider2D& collider) {
  std::vector<Pair> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.first == &collider || it->first.second == &collider) {
      if (it->second.reported) ended.push_back(std::move(it->second));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  exitAll(std::move(ended));
}

void ContactBook::forget(const Collider2D& collider) {
  std::erase_if(pairs_,
                [&](const auto& entry) { return entry.first.first == &collider || entry.first.second == &collider; });
}

// Matches the object the collider sits on, not the object of its body.
void ContactBook::flushObject(const GameObject& object) {
  std::vector<Pair> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (&it->first.first->gameObject() == &object || &it->first.second->gameObject() == &object) {
      if (it->second.reported) ended.push_back(std::move(it->second));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  exitAll(std::move(ended));
}

void ContactBook::exitAll(std::vector<Pair> ended) {
  // The map's order depends on addresses, so the serials restore the order of first contact.
  std::sort(ended.begin(), ended.end(), [](const Pair& a, const Pair& b) { return a.serial < b.serial; });
  for (const Pair& pair : ended) exit(pair);
}

// Reads the count, not the reported flag, so it can be true before the enter calls have run.
bool ContactBook::touching(const Collider2D& a, const Collider2D& b) const {
  auto it = pairs_.find(keyOf(&a, &b));
  return it != pairs_.end() && it->second.touching > 0;
}

void ContactBook::clear() {
  pairs_.clear();
  dirty_.clear();
}

}  // namespace astro::detail
