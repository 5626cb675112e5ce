// The state machine: each kind of condition, exit times, triggers used once, any-state
// transitions, rebind, the leave hook running once per state, and freezing when switched off.
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/AnimatorTestKit.h"

using namespace astro;
using namespace astro::test;

namespace {

// Exercises the state machine by building small controllers from JSON, setting parameters,
// stepping, and asking for the current state. Most tests call step() directly, so that one call is
// one decision with a known time; those about switching off, pausing and scene loads run the
// game's frame loop instead. Hook counts are shared by all animators of a test and have to be
// cleared between cases that reuse a state name. With no defaultState given, a controller starts
// in its first state.
const char* kParameters = R"("parameters": [
    {"name": "b", "type": "bool"}, {"name": "i", "type": "int", "default": 1},
    {"name": "f", "type": "float", "default": 0.25}, {"name": "t", "type": "trigger"}])";

// The argument is a complete JSON array, put in as the conditions of the single transition from A
// to B. Nothing leads back, so a state of B shows that it fired.
std::string twoStates(const std::string& conditions) {
  return std::string("{") + kParameters + R"(, "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "conditions": )" +
         conditions + "}]}";
}

// The name also becomes the object's name and is printed on failure; set runs before the single
// step.
struct ConditionCase {
  const char* name;
  const char* conditions;
  std::function<void(Animator&)> set;
  bool fires;
};

TEST_F(AnimatorTest, eachKindOfConditionDecidesTheTransition) {
  // Leaves the declared defaults in force: b unset, i at 1, f at 0.25 and t not set. "int less,
  // default 1" fires because 1 < 2, and "float greater, default" does not because 0.25 < 0.5.
  auto none = [](Animator&) {};
  const ConditionCase cases[] = {
      {"bool if, set", R"([{"parameter": "b", "mode": "if"}])", [](Animator& a) { a.setBool("b", true); }, true},
      {"bool if, unset", R"([{"parameter": "b", "mode": "if"}])", none, false},
      {"bool ifNot, unset", R"([{"parameter": "b", "mode": "ifNot"}])", none, true},
      {"bool value false, set", R"([{"parameter": "b", "value": false}])", [](Animator& a) { a.setBool("b", true); },
       false},
      {"int greater, above", R"([{"parameter": "i", "mode": "greater", "value": 2}])",
       [](Animator& a) { a.setInteger("i", 3); }, true},
      {"int greater, equal", R"([{"parameter": "i", "mode": "greater", "value": 2}])",
       [](Animator& a) { a.setInteger("i", 2); }, false},
      {"int less, default 1", R"([{"parameter": "i", "mode": "less", "value": 2}])", none, true},
      {"int equals", R"([{"parameter": "i", "mode": "equals", "value": 2}])", [](Animator& a) { a.setInteger("i", 2); },
       true},
      {"int equals, other", R"([{"parameter": "i", "mode": "equals", "value": 2}])", none, false},
      {"int notEqual", R"([{"parameter": "i", "mode": "notEqual", "value": 2}])", none, true},
      {"int notEqual, equal", R"([{"parameter": "i", "mode": "notEqual", "value": 2}])",
       [](Animator& a) { a.setInteger("i", 2); }, false},
      {"float greater", R"([{"parameter": "f", "mode": "greater", "value": 0.5}])",
       [](Animator& a) { a.setFloat("f", 0.6f); }, true},
      {"float greater, default", R"([{"parameter": "f", "mode": "greater", "value": 0.5}])", none, false},
      {"float less, default", R"([{"parameter": "f", "mode": "less", "value": 0.5}])", none, true},
      {"trigger set", R"([{"parameter": "t"}])", [](Animator& a) { a.setTrigger("t"); }, true},
      {"trigger set and reset", R"([{"parameter": "t"}])",
       [](Animator& a) {
         a.setTrigger("t");
         // Taken back before any step has looked at it, so no transition can use it.
         a.resetTrigger("t");
       },
       false},
      {"all must hold, one does", R"([{"parameter": "b"}, {"parameter": "i", "mode": "greater", "value": 5}])",
       [](Animator& a) { a.setBool("b", true); }, false},
      {"all must hold, both do", R"([{"parameter": "b"}, {"parameter": "i", "mode": "greater", "value": 5}])",
       [](Animator& a) {
         a.setBool("b", true);
         // 6 is above the 5 asked for, so both conditions hold; the case before leaves i at 1 and
         // fails on it.
         a.setInteger("i", 6);
       },
       true},
  };
  for (const ConditionCase& c : cases) {
    Animator& a = animated(twoStates(c.conditions), c.name);
    c.set(a);
    // No clip or exit time is involved, so a step of any small size is enough for the conditions
    // to be tested.
    a.step(0.01f);
    EXPECT_EQ(a.currentStateName(), c.fires ? "B" : "A") << c.name;
  }
}

TEST_F(AnimatorTest, exitTimesWaitForTheClipAndLoopingClipsOfferThemOncePerRun) {
  // A plays once for 1 s, then B; C loops a 1 s clip and may leave at half way, once per run.
  Animator& a = animated(std::string("{") + kParameters + R"(, "states": [
      {"name": "A", "clip": {"length": 1, "loop": false}}, {"name": "B"},
      {"name": "C", "clip": {"length": 1, "loop": true}}, {"name": "D"}],
    "transitions": [{"from": "A", "to": "B", "exitTime": 1},
                    {"from": "C", "to": "D", "exitTime": 0.5, "conditions": [{"parameter": "b"}]}]})");
  a.step(0.5f);
  // 0.99 s, just short of the exit time; the next step makes it 1.01 s and the transition fires.
  a.step(0.49f);
  EXPECT_EQ(a.currentStateName(), "A");
  a.step(0.02f);
  EXPECT_EQ(a.currentStateName(), "B");

  a.play("C");
  a.step(0.4f);
  a.step(0.3f);  // passes 0.5 with the condition false
  a.setBool("b", true);
  // The clip lasts 1 s, so seconds equal runs. This step covers 0.7 to 1.2, which contains neither
  // 0.5 nor 1.5; testing only whether the time is beyond 0.5 would leave C too early.
  a.step(0.5f);  // 1.2: the condition holds, but this run's exit time has gone by
  EXPECT_EQ(a.currentStateName(), "C");
  a.step(0.25f);  // 1.45
  EXPECT_EQ(a.currentStateName(), "C");
  a.step(0.1f);  // 1.55 passes the next run's half way
  EXPECT_EQ(a.currentStateName(), "D");
}

TEST_F(AnimatorTest, aTriggerIsUsedOnceAndWaitsUntilATransitionUsesIt) {
  Animator& a = animated(std::string("{") + kParameters + R"(, "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "t"}]},
                    {"from": "B", "to": "A", "exitTime": 1},
                    {"from": "C", "to": "A", "conditions": [{"parameter": "b"}]}]})");
  a.setTrigger("t");
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "B");
  // getBool reads triggers as well, and gives false once a transition has used one.
  EXPECT_FALSE(a.getBool("t"));
  // B has no clip, yet its exit time of 1 is reached within this step.
  a.step(1.0f);
  EXPECT_EQ(a.currentStateName(), "A");
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "A");  // the trigger was used up

  // Set where nothing tests it, it stays set until it can be used.
  a.play("C");
  a.setTrigger("t");
  // The transition out of C tests only b, so t is left alone.
  a.step(0.1f);
  EXPECT_TRUE(a.getBool("t"));
  a.setBool("b", true);
  // Returns to A with t still set, but does not go on to B at once; that takes the next step.
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "A");
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "B");
}

TEST_F(AnimatorTest, anyStateTransitionsComeFirstAndDoNotReenterTheirStateUnlessAllowed) {
  const std::string json = std::string("{") + kParameters + R"(, "states": [
      {"name": "A"}, {"name": "B"}, {"name": "morto", "behaviours": ["contaEstado"]}, {"name": "dano", "behaviours": ["contaEstado"]}],
    "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "b"}]},
                    {"from": "any", "to": "morto", "conditions": [{"parameter": "t"}]},
                    {"from": "any", "to": "dano", "conditions": [{"parameter": "i", "mode": "equals", "value": 9}],
                     "canTransitionToSelf": true}]})";
  Animator& a = animated(json);
  a.setBool("b", true);
  a.setTrigger("t");
  // Both A to B and any to "morto" hold here. The any-state one wins although it is declared
  // later.
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "morto");
  a.setTrigger("t");
  // Already in "morto", whose transition may not lead to itself: it is passed over, so there is no
  // second enter and t is not used up.
  a.step(0.1f);
  a.step(0.1f);
  EXPECT_EQ(hookCounts().enters["morto"], 1);
  EXPECT_TRUE(a.getBool("t"));  // no transition used it

  a.resetTrigger("t");
  a.setInteger("i", 9);
  a.step(0.1f);
  // An integer is not used up like a trigger, so i is still 9 and "dano" is entered a second time,
  // leaving itself once in between.
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "dano");
  EXPECT_EQ(hookCounts().enters["dano"], 2);
  EXPECT_EQ(hookCounts().exits["dano"], 1);
  EXPECT_EQ(hookCounts().exits["morto"], 1);
}

TEST_F(AnimatorTest, rebindReturnsToTheDefaultStateWithTriggersClearedAndOtherParametersKept) {
  Animator& a = animated(std::string("{") + kParameters + R"(, "defaultState": "parado",
    "states": [{"name": "B"}, {"name": "parado"}, {"name": "pulo"}],
    "transitions": [{"from": "parado", "to": "pulo", "conditions": [{"parameter": "b"}]},
                    {"from": "parado", "to": "B", "conditions": [{"parameter": "t"}]}]})");
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "parado");
  a.setBool("b", true);
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "pulo");
  // Without this, "parado" would go straight back to "pulo" after the rebind and hide what became
  // of the trigger.
  a.setBool("b", false);
  // Set in "pulo", which has no transitions, so it is still waiting when rebind is called.
  a.setTrigger("t");
  a.setFloat("f", 3.0f);
  a.rebind();
  EXPECT_EQ(a.currentStateName(), "parado");
  EXPECT_FALSE(a.getBool("t"));
  EXPECT_FLOAT_EQ(a.getFloat("f"), 3.0f);
  EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.0f);
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "parado");  // the cleared trigger does not fire
}

// end is the way the state is brought to its end, and exits the number of leave hooks that must
// result.
struct LeaveCase {
  const char* name;
  std::function<void(Animator&)> end;
  int exits;
};

TEST_F(AnimatorTest, aStatesLeaveHookRunsExactlyOnceWhenTheStateEnds) {
  const std::string json = std::string("{") + kParameters + R"(, "states": [
      {"name": "A"}, {"name": "pula", "behaviours": ["contaEstado"]}],
    "transitions": [{"from": "A", "to": "pula", "conditions": [{"parameter": "b"}]},
                    {"from": "pula", "to": "A", "conditions": [{"parameter": "t"}]}]})";
  const LeaveCase cases[] = {
      {"by a transition",
       [](Animator& a) {
         a.setTrigger("t");
         a.step(0.1f);
         // A second step after the state has been left, to catch a hook that runs twice.
         a.step(0.1f);
       },
       1},
      {"by rebind",
       [](Animator& a) {
         a.rebind();
         a.step(0.1f);
         // By now the current state is A, so this second rebind must not run the leave hook of
         // "pula" again.
         a.rebind();
       },
       1},
      {"by play",
       [](Animator& a) {
         a.play("A");
         a.step(0.1f);
       },
       1},
      {"not by switching off",
       [](Animator& a) {
         // Switching off leaves the animator in its state, so no leave hook is due.
         a.setEnabled(false);
         a.gameObject().setActive(false);
       },
       0},
      {"not by removal", [](Animator& a) { a.gameObject().destroy(); }, 0},
  };
  for (const LeaveCase& c : cases) {
    // The counts are shared and each case uses "pula". Animators of earlier cases remain in the
    // scene and are stepped by stepFrames below, but they rest in A with b false or are switched
    // off, so they add nothing.
    hookCounts().clear();
    Animator& a = animated(json, c.name);
    a.setBool("b", true);
    a.step(0.1f);
    // Cleared once "pula" is entered; otherwise A would start it again after the case ends it, and
    // enters would be 2.
    a.setBool("b", false);
    // Stays in "pula" for a step, so that its update hook has run before the case ends it.
    a.step(0.1f);
    ASSERT_EQ(a.currentStateName(), "pula") << c.name;
    c.end(a);
    // Frames of the real loop, in which a late or repeated hook would show up in the counts.
    game.stepFrames(2);
    EXPECT_EQ(hookCounts().enters["pula"], 1) << c.name;
    EXPECT_EQ(hookCounts().exits["pula"], c.exits) << c.name;
    EXPECT_GE(hookCounts().updates["pula"], 1) << c.name;
  }
}

// Like the jump plant's launcher: on leaving, it clears the bool that started its state.
class Lancador : public StateBehaviour {
 public:
  // If b stayed true, the transition from A would fire again on the next step.
  void onStateExit(Animator& a, const AnimatorStateInfo&) override { a.setBool("b", false); }
};
// Asks for a rebind from inside its own enter hook.
class Volta : public StateBehaviour {
 public:
  // A rebind here would leave the state while its enter hooks are still running, so the Animator
  // has to put it off until they return.
  void onStateEnter(Animator& a, const AnimatorStateInfo&) override { a.rebind(); }
};

TEST_F(AnimatorTest, hooksMaySetParametersAndRebindOnceTheyHaveReturned) {
  // The names must be registered before the controller that uses them is put to work.
  stateBehaviours::add<Lancador>("lancador");
  stateBehaviours::add<Volta>("volta");
  Animator& a = animated(std::string("{") + kParameters + R"(, "states": [
      {"name": "A"}, {"name": "pula", "clip": {"length": 0.5, "loop": false}, "behaviours": ["lancador"]},
      {"name": "de volta", "behaviours": ["volta", "contaEstado"]}],
    "transitions": [{"from": "A", "to": "pula", "conditions": [{"parameter": "b"}]},
                    {"from": "pula", "to": "A", "exitTime": 1},
                    {"from": "A", "to": "de volta", "conditions": [{"parameter": "t"}]}]})");
  a.setBool("b", true);
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "pula");
  EXPECT_TRUE(a.getBool("b"));
  // Brings the 0.5 s clip to its end. Leaving runs the hook, which clears b before A next tests
  // it.
  a.step(0.5f);
  EXPECT_EQ(a.currentStateName(), "A");
  EXPECT_FALSE(a.getBool("b"));
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "A");  // the cleared bool does not start it again

  a.setTrigger("t");
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "A");
  // "contaEstado" is listed after "volta" and still counts its enter: the rebind waited for all
  // enter hooks, then left the state once, all within one step.
  EXPECT_EQ(hookCounts().enters["de volta"], 1);
  EXPECT_EQ(hookCounts().exits["de volta"], 1);
}

TEST_F(AnimatorTest, switchingTheAnimatorOffFreezesItInTheFrameLoop) {
  Animator& a = animated(std::string("{") + kParameters + R"(, "states": [
      {"name": "A", "clip": {"length": 1, "loop": false}}, {"name": "B"}],
    "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})");
  game.stepSeconds(0.5);
  float t = a.currentState().normalizedTime;
  EXPECT_NEAR(t, 0.5f, 0.02f);
  a.setEnabled(false);
  game.stepSeconds(2.0);
  EXPECT_EQ(a.currentStateName(), "A");
  EXPECT_FLOAT_EQ(a.currentState().normalizedTime, t);
  a.setEnabled(true);
  // The clock resumes from about 0.5, so 0.6 s more takes it past the exit time of 1. Had it
  // started over, A would still be current.
  game.stepSeconds(0.6);
  EXPECT_EQ(a.currentStateName(), "B");
}

TEST_F(AnimatorTest, aPauseFreezesScaledAnimatorsButNotUnscaledOnes) {
  const std::string json = R"({"states": [{"name": "A", "clip": {"length": 1}}]})";
  Animator& jogo = animated(json, "jogo");
  Animator& menu = animated(json, "menu");
  menu.updateMode = Animator::UpdateMode::Unscaled;
  // One frame at normal speed, about 0.017 s, gives both animators the same start before the
  // pause.
  game.stepFrames(1);
  game.setTimeScale(0);
  game.stepSeconds(0.5);
  // Only the frame before the pause counts here, and that is under 0.02. The other animator adds
  // 0.5 s to the same frame, giving about 0.517.
  EXPECT_LT(jogo.currentState().normalizedTime, 0.02f);
  EXPECT_NEAR(menu.currentState().normalizedTime, 0.5f, 0.02f);
}

TEST_F(AnimatorTest, anUnknownParameterIsReportedOnceAndChangesNothing) {
  Animator& a = animated(twoStates(R"([{"parameter": "b"}])"), "estrela");
  a.setTrigger("catch");
  a.setTrigger("catch");
  // b is a bool, so an integer write is refused. Had it been taken as true, A would have gone to B
  // below.
  a.setInteger("b", 1);
  a.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "A");
  EXPECT_EQ(game.log().count("ANIMATOR estrela: NO PARAMETER \"catch\""), 1);
  EXPECT_EQ(game.log().count("ANIMATOR estrela: PARAMETER \"b\" IS NOT A INT"), 1);
  EXPECT_TRUE(a.hasParameter("t"));
  // Trying to set an unknown name does not create it.
  EXPECT_FALSE(a.hasParameter("catch"));
}

}  // namespace

namespace {

TEST_F(AnimatorTest, anAnimatorKeptAcrossASceneLoadGoesOnStepping) {
  Animator& a = animated(R"({"states": [{"name": "A", "clip": {"length": 1}}]})", "musica");
  // Without this the scene load below would take the object away and leave the reference a
  // dangling one.
  game.engine().keepAcrossLoads(a.gameObject());
  game.stepFrames(1);
  game.loadScene("outra", [](Scene&) {});
  game.stepSeconds(0.5);
  EXPECT_NEAR(a.currentState().normalizedTime, 0.5f, 0.05f);
}

}  // namespace
