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
///      contact and trigger hooks of what that step saw; a long frame catches up at most
///      Time::kMaxFixedStepsPerFrame steps and drops the rest of its backlog;
///   5. update(); 6. timed sequences and repeating timers; 7. animators;
///   8. lateUpdate() (camera rigs); 9. rendering; 10. removals; 11. a requested scene load.
///
/// Order within a phase: behaviours are called in the order they were added to the scene
/// (scene building order, then creation order), over a copy of the list taken when the phase
/// begins. A behaviour added during a phase is not called in that phase.
///
/// Frame hooks run only while the behaviour is on and its object active in the hierarchy, and
/// only once it has started.
///
/// Starting: start() runs in phase 3 of the first frame in which the behaviour is on and its
/// object shown. Objects made during phase 3 (by another start()) start in the same phase;
/// objects made in any later phase (fixedUpdate, update, a sequence, a contact) start in phase 3
/// of the next frame, so they get no update in the frame that made them. An object made while
/// the scene is built, or from a template, gets awake() once it is complete.
///
/// Exit calls run at once: GameObject::setActive(false) and Component::setEnabled(false) call
/// onDisable() before they return (and hiding ends the object's sequences), inside whatever hook
/// called them; showing or switching on calls awake() (the first time) and onEnable() at once.
/// Removal only marks: onDisable() and onDestroy() run in phase 10.
///
/// Settling: starts in phase 3, removals in phase 10 (an onDestroy() that removes more), the
/// awakes that close a build and the unloading of a scene each repeat until nothing new is
/// left, at most 16 passes. Past that the engine logs an error line "SETTLE LIMIT" naming the
/// step and leaves the rest for the next frame (starts, removals) or the next build (awakes).
///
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
