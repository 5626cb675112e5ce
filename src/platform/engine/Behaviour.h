// Game behaviours: components with frame hooks, timed sequences and named repeating timers.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"

namespace astro {

class Collider2D;
struct Collision2D;
class Engine;

/// A component the engine calls every frame. The frame runs, in this order:
///   1. OS events and input; 2. work handed over from other threads;
///   3. start() of behaviours that have not started yet (before their object's first frame);
///   4. fixed steps of 0.02 s of scaled time, each: fixedUpdate(), the physics step, then the
///      contact and trigger hooks of what that step saw;
///   5. update(); 6. timed sequences and repeating timers; 7. animators;
///   8. lateUpdate() (camera rigs); 9. rendering; 10. removals; 11. a requested scene load.
///
/// Frame hooks run only while the behaviour is on and its object active in the hierarchy.
/// Rules inside hooks:
/// - Read time from time() (scaled); never from the wall clock, or pause and time scale break.
/// - Never wait inside a hook: start a sequence instead.
/// - Contact hooks run after the physics step, never inside it; creating or removing bodies
///   there is safe. Removing any object only marks it; it goes at the end of the frame.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  /// A solid contact of one of this object's colliders (or its body's) began or ended.
  virtual void onCollisionEnter(const Collision2D&) {}
  virtual void onCollisionExit(const Collision2D&) {}
  /// Another collider entered or left one of this object's trigger areas (or this object's
  /// collider entered another's area).
  virtual void onTriggerEnter(Collider2D&) {}
  virtual void onTriggerExit(Collider2D&) {}

  /// Public fields that content may set by name (level properties). Default: none.
  virtual void describeFields(FieldVisitor&) {}

  // Timed sequences -------------------------------------------------------------------------
  using SequenceId = unsigned;
  /// Starts a sequence owned by this behaviour: it runs at once up to its first wait, then
  /// once per frame. Several may run at once. Returns an id for stopSequence.
  SequenceId startSequence(Sequence sequence);
  void stopSequence(SequenceId id);
  void stopAllSequences();
  int runningSequences() const;

  // Repeating timers ------------------------------------------------------------------------
  /// The smallest period a repeating timer may have, seconds: one fixed physics step. Anything
  /// shorter would fire several times a frame.
  static constexpr float kMinTimerPeriod = Time::kFixedDeltaTime;
  /// Calls fn after firstDelay seconds of scaled time, then every period seconds, until
  /// cancelled. A period below kMinTimerPeriod (or not a number) is refused with an error line
  /// naming the timer.
  /// A first delay of 0 fires in the frame it starts (if started before the timer phase).
  void invokeRepeating(std::string_view name, float firstDelay, float period, std::function<void()> fn);
  /// Calls fn once after delay seconds of scaled time.
  void invoke(std::string_view name, float delay, std::function<void()> fn);
  /// Cancels every timer with this name; with no name, every timer of this behaviour.
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  // Access ----------------------------------------------------------------------------------
  Engine& engine() const;
  const Time& time() const;
  float deltaTime() const;
  bool started() const { return started_; }

 private:
  friend class Scene;
  struct SequenceSlot {
    SequenceId id;
    Sequence sequence;
    bool stopped;
  };
  struct Timer {
    std::string name;
    double next;
    float period;  // 0 for a one-shot
    std::function<void()> fn;
    bool cancelled;
  };
  void tickSequences();
  void tickTimers();
  void dropStoppedSequences();

  std::vector<SequenceSlot> sequences_;
  std::vector<Timer> timers_;
  SequenceId nextSequenceId_ = 1;
  int tickingDepth_ = 0;
  bool started_ = false;
};

}  // namespace astro
