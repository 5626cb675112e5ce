// Bullet hits, the hurting hit, death and the removal sequence of the monsters.
#include "objects/inimigoBase.h"

#include "common/chavesDosAjustes.h"
#include "common/tags.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "objects/conquistaDaCena.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/services/Settings.h"
#include "player/moveBala.h"

void inimigoBase::describeFields(astro::FieldVisitor& fields) {
  fields.field("vida", vida);
}

void inimigoBase::iniciaVida() {
  vidaTotal = vida;
  if (!inimigoRig) inimigoRig = gameObject().getComponent<astro::Rigidbody2D>();
  animator = gameObject().getComponent<astro::Animator>();
  som = &gameObject().addComponent<astro::AudioSource>();
  som->clip = somMorte;
  som->setVolume(kVolumeSom);
  som->playOnStart = false;
}

astro::Collider2D* inimigoBase::colisorProprio() const {
  for (astro::Collider2D* c : gameObject().getComponents<astro::Collider2D>()) {
    if (!c->isTrigger()) return c;
  }
  return nullptr;
}

const std::string& inimigoBase::conquista() const {
  return ConfiguracaoPlayGames::achievementMonsterUnter;
}

void inimigoBase::onCollisionEnter(const astro::Collision2D& collision) {
  if (!collision.gameObject || collision.objectTag() != tags::kBala) return;
  auto* bala = collision.gameObject->getComponent<moveBala>();
  if (!bala) return;
  vida -= bala->dano;
  if (vida <= 0.0f) {
    morre();
    return;
  }
  if (animator && animator->controller()) {
    animator->setTrigger("dano");
  } else {
    astro::log::error("inimigo sem dano " + gameObject().name + " has no animation controller");
  }
  ferido();
}

void inimigoBase::morre() {
  vivo = false;
  if (astro::Collider2D* proprio = colisorProprio()) proprio->setEnabled(false);
  if (inimigoRig) inimigoRig->setGravityScale(0.0f);
  startSequence(DestroiElemento());
  if (animator) animator->setBool("morto", true);
  if (som && astro::Settings::instance().getInt(chaves::kSom) == 1) som->play();
}

astro::Sequence inimigoBase::DestroiElemento() {
  postaConquistaDaCena(scene(), conquista());
  co_await astro::seconds(kTempoAteSumir);
  gameObject().destroy();
}
