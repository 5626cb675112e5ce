// The helmet's set-up, its sleep and glow, the pickup rule and its flight away.
#include "objects/capacete.h"

#include "common/tags.h"
#include "level/cenaManager.h"
#include "objects/ativadorItem.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Light2D.h"
#include "player/astronautaControle.h"

namespace {
// Lives left of the astronaut that collider belongs to; a Player without the controller counts
// as alive.
bool vivo(astro::Collider2D& colisor) {
  auto* astronauta = colisor.gameObject().getComponentInParent<astronautaControle>();
  return !astronauta || astronauta->vidas > 0;
}
}  // namespace

void capacete::describeFields(astro::FieldVisitor& fields) {
  fields.field("isActive", isActive);
}

void capacete::start() {
  animator = gameObject().getComponent<astro::Animator>();
  canvasManager = scene().findWithTag(cenaManager::kTag);
  luzInterna = gameObject().getComponentInChildren<astro::Light2D>(true);
  ativadorItemCheck = ativadorItem::procura(gameObject());
  aplicaAtivacao();
}

void capacete::aplicaAtivacao() {
  if (animator) animator->setEnabled(isActive);
  if (luzInterna) luzInterna->setEnabled(isActive);
}

void capacete::update() {
  if (pego_) {
    float dt = deltaTime();
    transform().translate({0.0f, kSubida * dt, 0.0f});
    transform().translate({-kRecuo * dt, 0.0f, 0.0f});
    return;
  }
  if (astro::Collider2D* caido = astronautaCaido.get(); caido && vivo(*caido)) {
    astronautaCaido.reset();
    pega();
    return;
  }
  ativadorItem* zona = ativadorItemCheck.get();
  if (zona && zona->ATIVO != isActive) {
    isActive = zona->ATIVO;
    aplicaAtivacao();
  }
}

void capacete::onTriggerEnter(astro::Collider2D& other) {
  if (!other.gameObject().compareTag(tags::kPlayer) || pego_) return;
  // A dead astronaut sliding on with its last input is not brought back by a helmet: a life
  // given then would leave it standing with its damage guard up for good.
  if (!vivo(other)) {
    astronautaCaido = &other;
    return;
  }
  pega();
}

void capacete::onTriggerExit(astro::Collider2D& other) {
  if (astronautaCaido.get() == &other) astronautaCaido.reset();
}

void capacete::pega() {
  astro::log::info("PLAYER PEGOU");
  if (animator) animator->setTrigger("catch");
  pego_ = true;
  startSequence(hideStar());

  astro::GameObject* objeto = canvasManager.get();
  if (!objeto) return;
  if (auto* manager = objeto->getComponent<cenaManager>()) {
    manager->pegouVida();
  } else {
    astro::log::error("ERRO AO SALVAR VIDA the object tagged \"cenaMagager\" has no cenaManager");
  }
}

astro::Sequence capacete::hideStar() {
  co_await astro::seconds(kTempoAteSumir);
  gameObject().destroy();
}
