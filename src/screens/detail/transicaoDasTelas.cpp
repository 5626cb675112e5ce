// Hiding and showing the scene-change overlay.
#include "screens/detail/transicaoDasTelas.h"

#include "flow/transitionManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"

namespace telas {

void recolheTransicao(astro::GameObject* transition) {
  auto* t = transition ? transition->getComponent<transitionManager>() : nullptr;
  if (t && transition->activeInHierarchy()) t->startSequence(t->autoHide());
}

void preparaTransicao(astro::GameObject* transition) {
  auto* t = transition ? transition->getComponent<transitionManager>() : nullptr;
  if (!t) return;
  t->stopAllSequences();
  transition->setActive(true);
  // An overlay that never ran has not taken its state machine yet.
  if (!t->animator) t->animator = transition->getComponent<astro::Animator>();
}

}  // namespace telas
