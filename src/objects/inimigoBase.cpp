// Bullet hits, the hurting hit, death and the removal sequence of the monsters; their zone and
// idle call.
#include "objects/inimigoBase.h"

#include "common/chavesDosAjustes.h"
#include "common/tags.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "level/cenaManager.h"
#include "objects/ativadorItem.h"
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

// Runs a monster's life from set-up to removal. A derived start() calls iniciaVida(), its update()
// polls acompanhaZona(), and bullet collisions lower the life until morre() shuts the monster down
// and starts the timed removal. Derived classes change the collider, achievement, animation, sound
// and hit reaction through the virtual methods, while the order of the death steps stays here.
void inimigoBase::describeFields(astro::FieldVisitor& fields) {
  fields.field("vida", vida);
  fields.field("isActive", isActive);
}

void inimigoBase::iniciaVida() {
  // The life at this moment becomes the reference for the half-life tests in derived classes, so
  // it has to be loaded before.
  vidaTotal = vida;
  if (!inimigoRig) inimigoRig = gameObject().getComponent<astro::Rigidbody2D>();
  animator = gameObject().getComponent<astro::Animator>();
  som = &gameObject().addComponent<astro::AudioSource>();
  som->clip = somMorte;
  som->setVolume(kVolumeSom);
  som->playOnStart = false;
  ativadorItemCheck = ativadorItem::procura(gameObject());
  if (animator) animator->setEnabled(isActive);
  if (isActive && timeIntervalSom > 0.0f) invokeRepeating("SomLoop", 0.0f, timeIntervalSom, [this] { SomLoop(); });
}

bool inimigoBase::acompanhaZona() {
  ativadorItem* zona = ativadorItemCheck.get();
  // Acts only on a change, so the idle timer is not restarted every frame. Without a zone the
  // state stays as it was loaded.
  if (zona && zona->ATIVO != isActive) {
    isActive = zona->ATIVO;
    aplicaAtivacao();
  }
  return isActive;
}

void inimigoBase::aplicaAtivacao() {
  if (animator) animator->setEnabled(isActive);
  if (timeIntervalSom <= 0.0f) return;
  // Cancelling a timer that is not running does nothing, so it cannot fail here.
  cancelInvoke("SomLoop");
  if (isActive) invokeRepeating("SomLoop", 0.0f, timeIntervalSom, [this] { SomLoop(); });
}

void inimigoBase::SomLoop() {
  if (!isActive || !vivo || !som) return;
  // The new volume stays on the source: after one idle call, the death sound from tocaMorte()
  // plays at 0.5 and not at the starting 0.7.
  som->setVolume(kVolumeSomLoop);
  som->playOneShot(somVivo);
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

void inimigoBase::animaMorte() {
  if (animator) animator->setBool("morto", true);
}

void inimigoBase::tocaMorte() {
  if (som) som->play();
}

void inimigoBase::onCollisionEnter(const astro::Collision2D& collision) {
  if (!collision.gameObject || collision.objectTag() != tags::kBala) return;
  auto* bala = collision.gameObject->getComponent<moveBala>();
  if (!bala) return;
  vida -= bala->dano;
  // Exactly 0 is already death. With life 10 and damage 5, the first bullet leaves 5 and reaches
  // ferido(), the second leaves 0 and kills.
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
  // Clearing this flag silences SomLoop(), whose timer keeps running until the object goes.
  vivo = false;
  if (astro::Collider2D* proprio = colisorProprio()) proprio->setEnabled(false);
  // With its solid collider off nothing would hold the body up, so gravity goes too and it does
  // not fall during the 2 s.
  if (inimigoRig) inimigoRig->setGravityScale(0.0f);
  startSequence(DestroiElemento());
  animaMorte();
  if (astro::Settings::instance().getInt(chaves::kSom) == 1) tocaMorte();
}

astro::Sequence inimigoBase::DestroiElemento() {
  postaConquistaDaCena(scene(), conquista());
  co_await astro::seconds(kTempoAteSumir);
  gameObject().destroy();
}
