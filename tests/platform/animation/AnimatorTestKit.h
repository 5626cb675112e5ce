// An object with an Animator built from a controller written in the test, and a state
// behaviour that counts its hooks.
#pragma once

#include <map>
#include <string>

#include "platform/animation/Animator.h"
#include "support/GameFixture.h"

namespace astro::test {

/// Counts enter, update and leave hooks per state name (reset by each test).
struct HookCounts {
  std::map<std::string, int> enters, updates, exits;
  void clear() { enters.clear(), updates.clear(), exits.clear(); }
};
HookCounts& hookCounts();

/// Registered as "contaEstado".
class ContaEstado : public StateBehaviour {
 public:
  void onStateEnter(Animator&, const AnimatorStateInfo& s) override { ++hookCounts().enters[std::string(s.name)]; }
  void onStateUpdate(Animator&, const AnimatorStateInfo& s) override { ++hookCounts().updates[std::string(s.name)]; }
  void onStateExit(Animator&, const AnimatorStateInfo& s) override { ++hookCounts().exits[std::string(s.name)]; }
};

class AnimatorTest : public GameTest {
 protected:
  void SetUp() override;
  /// An object named name with an Animator of this controller (parsed, so faults fail the test).
  Animator& animated(const std::string& controllerJson, const std::string& name = "animado");
  std::shared_ptr<const AnimatorController> controller;
};

}  // namespace astro::test
