// The state machine's step: parameters, transitions, hooks, clip writing and events.
#include "platform/animation/Animator.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "platform/animation/AnimationSystem.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace astro {

namespace {

// Drives one object's state machine from a shared, read-only controller, keeping only parameter
// values, the current state, its time and its hook objects in the animator. Game code writes
// parameters by name, step() tests them to pick a transition, and leave() and enter() run the
// hooks and hand over the clip. Binding to the object waits for the first start(), so a controller
// change only resets the fields. hookDepth_ is above zero while hooks or event handlers can run;
// rebind() and play() then leave a pending request, which settle() carries out once the depth is
// back to zero.
constexpr int kEnter = 0, kUpdate = 1, kExit = 2;
constexpr float kJustBefore = -1e-6f;  // seconds: where a state's time "was" on its first step
constexpr int kMostSettles = 8;        // rebinds and plays asked for by hooks, handled per call

// The key alone decides whether a message is new. The set is shared by all animators and lasts for
// the whole run, so a mistake repeated every frame gives one log line.
void reportOnce(const std::string& key, const std::string& message) {
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(key).second) log::error(message);
}

const char* typeName(ParameterType t) {
  switch (t) {
    case ParameterType::Bool:
      return "BOOL";
    case ParameterType::Int:
      return "INT";
    case ParameterType::Float:
      return "FLOAT";
    case ParameterType::Trigger:
      return "TRIGGER";
  }
  return "?";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  setController(std::move(controller));
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // A change here would destroy the behaviour whose hook is running and the state that step()
  // still refers to, so it is refused, not postponed.
  if (hookDepth_ > 0) {
    log::error("ANIMATOR CONTROLLER CANNOT CHANGE INSIDE A STATE HOOK");
    return;
  }
  controller_ = std::move(controller);
  values_.clear();
  if (controller_) {
    // values_ runs parallel to the controller's parameters, so one index fits both.
    for (const auto& p : controller_->parameters()) values_.push_back(p.defaultValue);
  }
  state_ = -1;
  time_ = 0.0f;
  clips_.clear();
  behaviours_.clear();
  pendingRebind_ = false;
  // A pending play holds a state index of the old controller, which means nothing in the new one.
  pendingPlay_ = -1;
}

// On failure the present controller, its state and its parameters stay as they were.
bool Animator::setController(std::string_view name) {
  auto c = AnimatorController::load(name);
  if (!c) return false;
  setController(std::move(c));
  return true;
}

// Gives the index into values_, or -1 after logging. Setters then do nothing and getters return
// false or zero.
int Animator::parameter(std::string_view name, ParameterType wanted) const {
  const std::string& who = gameObject().name;
  if (!controller_) {
    reportOnce("nocontroller:" + who, fmt::format("ANIMATOR {} HAS NO CONTROLLER", who));
    return -1;
  }
  int index = controller_->findParameter(name);
  if (index < 0) {
    reportOnce(fmt::format("{}:{}:{}", controller_->name(), who, name),
               fmt::format("ANIMATOR {}: NO PARAMETER \"{}\"", who, name));
    return -1;
  }
  ParameterType actual = controller_->parameters()[static_cast<size_t>(index)].type;
  // Bool and trigger stand in for each other because both are stored as 0 or 1. Int and float do
  // not mix.
  bool boolish = (wanted == ParameterType::Bool || wanted == ParameterType::Trigger) &&
                 (actual == ParameterType::Bool || actual == ParameterType::Trigger);
  if (actual != wanted && !boolish) {
    reportOnce(fmt::format("{}:{}:{}:{}", controller_->name(), who, name, typeName(wanted)),
               fmt::format("ANIMATOR {}: PARAMETER \"{}\" IS NOT A {}", who, name, typeName(wanted)));
    return -1;
  }
  return index;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int i = parameter(name, ParameterType::Bool); i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
  int i = parameter(name, ParameterType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)] != 0.0f;
}
void Animator::setInteger(std::string_view name, int value) {
  if (int i = parameter(name, ParameterType::Int); i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
  int i = parameter(name, ParameterType::Int);
  // Integers are stored as floats, which are exact up to 16777216, and rounding brings back the
  // whole number.
  return i >= 0 ? static_cast<int>(std::lround(values_[static_cast<size_t>(i)])) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
  if (int i = parameter(name, ParameterType::Float); i >= 0) values_[static_cast<size_t>(i)] = value;
}
float Animator::getFloat(std::string_view name) const {
  int i = parameter(name, ParameterType::Float);
  return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}
void Animator::setTrigger(std::string_view name) {
  if (int i = parameter(name, ParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
  if (int i = parameter(name, ParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)] = 0.0f;
}
bool Animator::hasParameter(std::string_view name) const {
  return controller_ && controller_->findParameter(name) >= 0;
}

AnimatorStateInfo Animator::infoOf(int state) const {
  AnimatorStateInfo info;
  if (!controller_ || state < 0) return info;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
  info.name = s.name;
  info.index = state;
  info.length = controller_->stateLength(state);
  // stateLength() gives 1 second for a state without a usable clip, so this never divides by zero.
  // Looping does not wrap it: 5 seconds into a 2 second clip gives 2.5.
  info.normalizedTime = time_ / info.length;
  info.loop = s.clip >= 0 && controller_->clips()[static_cast<size_t>(s.clip)].loop;
  return info;
}

AnimatorStateInfo Animator::currentState() const {
  return infoOf(state_);
}

bool Animator::isInState(std::string_view name) const {
  // The index check keeps an empty name from matching an animator that has not started.
  return state_ >= 0 && currentStateName() == name;
}

std::string_view Animator::currentStateName() const {
  if (!controller_ || state_ < 0) return {};
  return controller_->states()[static_cast<size_t>(state_)].name;
}

void Animator::addEventHandler(std::string name, std::function<void()> handler) {
  handlers_.emplace_back(std::move(name), std::move(handler));
}

void Animator::bind() {
  clips_.bind(gameObject(), *controller_);
  behaviours_.clear();
  for (const AnimatorState& s : controller_->states()) {
    // Each state gets a list, even an empty one, because callHooks() looks lists up by state
    // index. The behaviours are made anew for this animator, so they can keep their own data.
    auto& list = behaviours_.emplace_back();
    for (const std::string& name : s.behaviours) {
      if (auto made = stateBehaviours::make(name)) {
        list.push_back(std::move(made));
      } else {
        reportOnce(fmt::format("behaviour:{}:{}", controller_->name(), name),
                   fmt::format("ANIMATION {}: NO STATE BEHAVIOUR \"{}\"", controller_->name(), name));
      }
    }
  }
}

namespace {
bool gReducedFlashes = false;
}

void Animator::setReducedFlashes(bool on) {
  gReducedFlashes = on;
}

bool Animator::reducedFlashes() {
  return gReducedFlashes;
}

// Only callers that draw pass `drawn`; events use the state's own clip, whatever is shown. Without
// a clip the result is null and the index -1.
const AnimationClip* Animator::clipOf(int state, int* index, bool drawn) const {
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
  int clip = drawn && gReducedFlashes && s.gentleClip >= 0 ? s.gentleClip : s.clip;
  if (index) *index = clip;
  return clip >= 0 ? &controller_->clips()[static_cast<size_t>(clip)] : nullptr;
}

void Animator::callHooks(int kind) {
  if (state_ < 0 || behaviours_.empty()) return;
  // Taken once before the loop, so each behaviour of the state sees the same time.
  AnimatorStateInfo info = infoOf(state_);
  for (const auto& b : behaviours_[static_cast<size_t>(state_)]) {
    if (kind == kEnter) b->onStateEnter(*this, info);
    if (kind == kUpdate) b->onStateUpdate(*this, info);
    if (kind == kExit) b->onStateExit(*this, info);
  }
}

void Animator::enter(int state, float normalizedTime) {
  state_ = state;
  // The start is a fraction of the state's length: 0.5 in a 2 second clip starts at 1 second.
  time_ = normalizedTime * controller_->stateLength(state);
  justEntered_ = true;
  int index = -1;
  const AnimationClip* clip = clipOf(state, &index, true);
  clips_.enter(clip, index, time_);
  // Hooks come last, when the state, its time and its clip are in place, so what a hook writes
  // lands on top of the clip's first values.
  callHooks(kEnter);
}

void Animator::leave() {
  // state_ and time_ are still those of the state being left, so this has to come before enter().
  callHooks(kExit);
}

void Animator::start(int state, float normalizedTime) {
  if (!clips_.bound()) bind();
  enter(state, normalizedTime);
}

// All conditions must hold; a transition with none passes at once and depends on its exit time
// alone.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    float v = values_[static_cast<size_t>(c.parameter)];
    bool whole = controller_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Int;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0.0f;
        break;
      case ConditionMode::IfNot:
        ok = v == 0.0f;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
      case ConditionMode::Equals:
        // Integer parameters are compared as whole numbers, floats exactly.
        ok = whole ? std::lround(v) == std::lround(c.threshold) : v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = whole ? std::lround(v) != std::lround(c.threshold) : v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::exitReached(const AnimatorTransition& t, float before, float now) const {
  if (!t.hasExitTime) return true;
  AnimatorStateInfo info = infoOf(state_);
  float b = before / info.length, n = now / info.length;
  if (info.loop && t.exitTime < 1.0f) {
    // Once per run of a looping clip, in the step that passes the exit time.
    return std::floor(n - t.exitTime) > std::floor(b - t.exitTime);
  }
  // Here the test stays true once reached, so conditions that come to hold later can still fire
  // the transition.
  return n >= t.exitTime;
}

void Animator::dispatch(const std::string& event) {
  bool heard = false;
  for (auto& [name, handler] : handlers_) {
    if (name == event && handler) {
      handler();
      heard = true;
    }
  }
  for (AnimationEventReceiver* r : gameObject().getComponents<AnimationEventReceiver>()) {
    r->onAnimationEvent(event);
    heard = true;
  }
  if (!heard) {
    reportOnce(
        fmt::format("event:{}:{}:{}", controller_->name(), gameObject().name, event),
        fmt::format("ANIMATION {}: EVENT \"{}\" HAS NO RECEIVER ON {}", controller_->name(), event, gameObject().name));
  }
}

void Animator::fireEvents(float before, float now) {
  const AnimationClip* clip = clipOf(state_);
  if (!clip) return;
  const int state = state_;
  for (const AnimationEvent& e : clip->events) {
    int times = 0;
    if (clip->loop && clip->length > 0.0f) {
      // Counts the runs in which the event was passed. With length 1 and the event at 0.25, a step
      // from 0.9 to 2.3 gives floor(2.05) - floor(0.65) = 2, for 1.25 and 2.25.
      times =
          static_cast<int>(std::floor((now - e.time) / clip->length) - std::floor((before - e.time) / clip->length));
    } else {
      // The start is left out and the end included, so an event exactly on a step's border fires
      // once.
      times = before < e.time && e.time <= now ? 1 : 0;
    }
    // A very long frame over a short loop fires one event at most four times.
    for (int k = 0; k < std::min(times, 4); ++k) {
      dispatch(e.name);
      if (state_ != state) return;
    }
  }
}

void Animator::step(float dt) {
  if (!controller_) return;
  // Handlers and hooks run from here on; the raised depth postpones their play() and rebind()
  // calls, so `s` and state_ stay valid through the step.
  ++hookDepth_;
  if (state_ < 0) start(controller_->defaultState(), 0.0f);
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state_)];
  // Starting just below zero lets an event at time 0 fire in the state's first step.
  float before = justEntered_ ? kJustBefore : time_;
  justEntered_ = false;
  time_ += dt * speed * s.speed;
  fireEvents(before, time_);

  const AnimatorTransition* chosen = nullptr;
  const auto& all = controller_->transitions();
  for (int index : controller_->anyStateTransitions()) {
    const AnimatorTransition& t = all[static_cast<size_t>(index)];
    // Otherwise a bool that stays true would restart the state at every step.
    if (t.to == state_ && !t.canTransitionToSelf) continue;
    if (conditionsHold(t) && exitReached(t, before, time_)) {
      chosen = &t;
      break;
    }
  }
  for (size_t k = 0; !chosen && k < s.transitions.size(); ++k) {
    const AnimatorTransition& t = all[static_cast<size_t>(s.transitions[k])];
    if (conditionsHold(t) && exitReached(t, before, time_)) chosen = &t;
  }
  if (chosen) {
    // Cleared before the hooks run, so a trigger that a hook sets again is kept. Triggers of
    // transitions not chosen stay set.
    for (const AnimatorCondition& c : chosen->conditions) {
      if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger) {
        values_[static_cast<size_t>(c.parameter)] = 0.0f;
      }
    }
    leave();
    // Time past the exit point is not carried over; the new state starts at its offset.
    enter(chosen->to, chosen->offset);
  } else {
    int index = -1;
    if (const AnimationClip* clip = clipOf(state_, &index, true)) clips_.apply(*clip, index, time_);
    callHooks(kUpdate);
  }
  --hookDepth_;
  settle();
}

void Animator::rebind() {
  if (!controller_) return;
  // Triggers are cleared at once, even if the rest has to wait, and again when the postponed call
  // runs.
  for (size_t i = 0; i < values_.size(); ++i) {
    if (controller_->parameters()[i].type == ParameterType::Trigger) values_[i] = 0.0f;
  }
  if (hookDepth_ > 0) {
    pendingRebind_ = true;
    return;
  }
  if (state_ < 0) return;  // not started: the first step starts in the default state anyway
  ++hookDepth_;
  leave();
  // Put back before entering, so the default state's clip writes over the restored values and not
  // the reverse.
  clips_.restoreAll();
  enter(controller_->defaultState(), 0.0f);
  --hookDepth_;
  settle();
}

void Animator::play(std::string_view stateName, float normalizedTime) {
  if (!controller_) return;
  int state = controller_->findState(stateName);
  if (state < 0) {
    reportOnce(fmt::format("play:{}:{}", controller_->name(), stateName),
               fmt::format("ANIMATOR {}: NO STATE \"{}\"", gameObject().name, stateName));
    return;
  }
  if (hookDepth_ > 0) {
    // There is one slot, so the last play() asked for wins.
    pendingPlay_ = state;
    pendingPlayTime_ = normalizedTime;
    return;
  }
  ++hookDepth_;
  // An animator not yet started goes straight to this state and never enters the default one.
  if (state_ < 0) {
    start(state, normalizedTime);
  } else {
    leave();
    enter(state, normalizedTime);
  }
  --hookDepth_;
  settle();
}

void Animator::settle() {
  if (hookDepth_ > 0) return;
  for (int pass = 0; pass < kMostSettles && (pendingRebind_ || pendingPlay_ >= 0); ++pass) {
    if (pendingRebind_) {
      // Cleared before the call, because rebind() ends in settle() itself and would find the same
      // request again. A play asked for along with a rebind comes after it, so its state is the
      // one that remains.
      pendingRebind_ = false;
      rebind();
    }
    if (pendingPlay_ >= 0) {
      int state = pendingPlay_;
      pendingPlay_ = -1;
      play(controller_->states()[static_cast<size_t>(state)].name, pendingPlayTime_);
    }
  }
}

void Animator::onEnable() {
  // add() ignores an animator already listed, so onKeptAcrossLoad() can call this again.
  scene().system<AnimationSystem>().add(*this);
}

void Animator::onDisable() {
  if (auto* system = scene().findSystem<AnimationSystem>()) system->remove(*this);
}

}  // namespace astro
