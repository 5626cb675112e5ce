// The star plant's set-up, its sleep, the hit rule and its removal.
#include "objects/plantaComEstrelas.h"

#include "common/chavesDosAjustes.h"
#include "common/tags.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "objects/ativadorItem.h"
#include "objects/conquistaDaCena.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Settings.h"

// Keeps a plant's animation in step with its activation zone and turns a bullet hit into a burst
// and a delayed removal. The hit handler hides the plant and starts the effects, while the
// sequence reports the achievement and destroys the object after the wait.
void plantaComEstrelas::describeFields(astro::FieldVisitor& fields) {
  fields.field("isActive", isActive);
}

void plantaComEstrelas::start() {
  particleSystem = gameObject().getComponentInChildren<astro::ParticleSystem>(true);
  som = &gameObject().addComponent<astro::AudioSource>();
  som->clip = somMorte;
  som->setVolume(kVolumeSom);
  som->playOnStart = false;
  animator = gameObject().getComponent<astro::Animator>();
  ativadorItemCheck = ativadorItem::procura(gameObject());
  if (animator) animator->setEnabled(isActive);
}

void plantaComEstrelas::update() {
  ativadorItem* zona = ativadorItemCheck.get();
  // Without a zone the animator keeps the state that start() gave it from the loaded isActive.
  if (!zona) return;
  isActive = zona->ATIVO;
  if (animator) animator->setEnabled(isActive);
}

void plantaComEstrelas::onCollisionEnter(const astro::Collision2D& collision) {
  if (!collision.gameObject || collision.objectTag() != tags::kBala) return;
  if (particleSystem) {
    // Only the collider and the sprite are switched off, because the object must live on while its
    // particles and sound play. With the capsule off, later bullets no longer hit it.
    if (auto* capsula = gameObject().getComponent<astro::CapsuleCollider2D>()) capsula->setEnabled(false);
    if (auto* desenho = gameObject().getComponent<astro::SpriteRenderer>()) desenho->setEnabled(false);
    particleSystem->play();
  }
  // Outside the particle check, so a plant without an effect is removed as well.
  startSequence(DestroiElemento());
  if (som && astro::Settings::instance().getInt(chaves::kSom) == 1) som->play();
}

astro::Sequence plantaComEstrelas::DestroiElemento() {
  postaConquistaDaCena(scene(), ConfiguracaoPlayGames::achievementPlantsInThePath);
  co_await astro::seconds(kTempoAteSumir);
  gameObject().destroy();
}
