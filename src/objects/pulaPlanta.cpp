// The throw at the end of the jump plant's bounce.
#include "objects/pulaPlanta.h"

#include "common/tags.h"
#include "objects/pulaPlantaControl.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Rigidbody2D.h"

void pulaPlanta::registra() {
  astro::stateBehaviours::add<pulaPlanta>("pulaPlanta");
}

void pulaPlanta::onStateEnter(astro::Animator& animator, const astro::AnimatorStateInfo&) {
  astro::GameObject* player = animator.gameObject().scene().findWithTag(tags::kPlayer);
  playerBody = player ? player->getComponent<astro::Rigidbody2D>() : nullptr;
}

void pulaPlanta::onStateExit(astro::Animator& animator, const astro::AnimatorStateInfo&) {
  // Zeroed first, so the height of the throw does not depend on how the astronaut landed.
  if (astro::Rigidbody2D* corpo = playerBody.get()) {
    corpo->setVelocity({0.0f, 0.0f});
    corpo->addImpulse({0.0f, kImpulso});
  }
  animator.setBool(pulaPlantaControl::kPula, false);
}
