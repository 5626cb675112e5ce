// The animator fixture.
#include "platform/animation/AnimatorTestKit.h"

#include "platform/engine/Scene.h"

namespace astro::test {

// Before each test, SetUp clears the shared counts, registers the counting behaviour and loads an
// empty scene; animated() relies on that scene when it parses a controller and puts its Animator
// on a new object.
HookCounts& hookCounts() {
  static HookCounts counts;
  return counts;
}

void AnimatorTest::SetUp() {
  hookCounts().clear();
  stateBehaviours::add<ContaEstado>("contaEstado");
  game.loadScene("animacao", [](Scene&) {});
}

Animator& AnimatorTest::animated(const std::string& controllerJson, const std::string& name) {
  controller = AnimatorController::parse(controllerJson, name + ".json");
  GameObject& o = game.scene().createObject(name);
  return o.addComponent<Animator>(controller);
}

}  // namespace astro::test
