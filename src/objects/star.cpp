// The star's set-up, its flight after the pickup and the pickup rule.
#include "objects/star.h"

#include "common/tags.h"
#include "level/cenaManager.h"
#include "objects/ativadorItem.h"
#include "objects/starUi.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"

// Follows its activation zone each frame and, on the player's touch, starts the catch animation,
// the flight and the timed removal before reporting the pickup. The flight itself runs in
// `update`, while `pego_` and `isActive` both hold. The report goes to the level manager first and
// then to the display's icon, using handles taken in `start`.
void star::describeFields(astro::FieldVisitor& fields) {
  fields.field("isActive", isActive);
}

void star::start() {
  animator = gameObject().getComponent<astro::Animator>();
  canvasManager = scene().findWithTag(cenaManager::kTag);
  starUi = scene().findWithTag(tags::kStarUi);
  ativadorItemCheck = ativadorItem::procura(gameObject());
  if (animator) animator->setEnabled(isActive);
}

void star::update() {
  // Polling goes on after the pickup: a star put to sleep in flight stops where it is.
  ativadorItem* zona = ativadorItemCheck.get();
  if (zona && zona->ATIVO != isActive) {
    isActive = zona->ATIVO;
    if (animator) animator->setEnabled(isActive);
  }
  if (pego_ && isActive) {
    float dt = deltaTime();
    transform().translate({0.0f, kSubida * dt, 0.0f});
    transform().translate({kAvanco * dt, 0.0f, 0.0f});
  }
}

void star::onTriggerEnter(astro::Collider2D& other) {
  // `pego_` is never cleared, so touching the star again in flight cannot count it twice.
  if (!other.gameObject().compareTag(tags::kPlayer) || pego_) return;
  if (animator) animator->setTrigger("catch");
  pego_ = true;
  // Started before the lookups below, so the star still goes when one of them fails and returns
  // early.
  startSequence(hideStar());

  astro::GameObject* objeto = canvasManager.get();
  if (!objeto) return;
  auto* manager = objeto->getComponent<cenaManager>();
  if (!manager) {
    astro::log::error("ERRO AO SALVAR ESTRELA the object tagged \"cenaMagager\" has no cenaManager");
    return;
  }
  manager->incrementaEstrelas(1);
  astro::GameObject* icone = starUi.get();
  // The `::` is needed because the member `starUi` hides the class of that name.
  auto* iconeUi = icone ? icone->getComponent<::starUi>() : nullptr;
  if (!iconeUi) {
    astro::log::error(icone ? "ERRO AO SALVAR ESTRELA the object tagged \"starUi\" has no starUi"
                            : "ERRO AO SALVAR ESTRELA no object is tagged \"starUi\"");
    return;
  }
  iconeUi->pego();
}

astro::Sequence star::hideStar() {
  co_await astro::seconds(kTempoAteSumir);
  gameObject().destroy();
}
