// The astronaut's frame and physics steps, its contact rules, hurt and win sequences.
#include "player/astronautaControle.h"

#include <cmath>
#include <glm/glm.hpp>

#include "common/acessibilidade.h"
#include "common/chavesDosAjustes.h"
#include "common/tags.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Settings.h"
#include "platform/services/Vibrator.h"
#include "player/audioManagerPlayer.h"
#include "player/rastroDoPlayer.h"

namespace {
constexpr int kSomDano = 0, kSomPulo = 2, kSomPassos = 3;
constexpr std::int64_t kVibraDano = 10, kVibraMorte = 40, kVibraPortal = 60;

// Shared by onCollisionEnter and the foot rays of pisaNoChao, so both agree on what gives the
// jumps back. Enemies count: landing on one restores the jumps even though it also hurts.
bool tocaChao(const std::string& tag) {
  return tag == tags::kChao || tag == tags::kInimigo || tag == tags::kPlantaComEstrelas || tag == tags::kPlataforma;
}
}  // namespace

void astronautaControle::describeFields(astro::FieldVisitor& fields) {
  fields.field("vidas", vidas);
  fields.field("isRight", isRight);
  fields.field("velocidade", velocidade);
  fields.field("forcaPuloNew", forcaPuloNew);
  fields.field("estadoPulo", estadoPulo);
}

void astronautaControle::start() {
  corpo = gameObject().getComponent<astro::Rigidbody2D>();
  if (!animacao) animacao = gameObject().getComponent<astro::Animator>();
  amPlayer = audioManagerPlayer::aMPlayer();
  // Without a body only this line is logged; update and fixedUpdate then skip their movement.
  if (!corpo) astro::log::error("ASTRONAUTA SEM CORPO " + gameObject().name);
  // The sprite faces right; a level that starts the astronaut facing left mirrors it to match.
  glm::vec3 escala = transform().localScale();
  // Taking the absolute value first makes the sign depend on isRight alone. flipPlayer relies on
  // that agreement, since it only negates the scale.
  escala.x = isRight ? std::abs(escala.x) : -std::abs(escala.x);
  transform().setLocalScale(escala);
}

void astronautaControle::defineEstado(int estado) {
  estadoPulo = estado;
  if (animacao) animacao->setInteger("estado", estadoPulo);
}

void astronautaControle::update() {
  // Leaving here keeps dirX at its last value rather than zeroing it, and fixedUpdate goes on
  // using it.
  if (vidas <= 0 || passou || pausado || !corpo) return;
  astro::Input& input = engine().input();
  using View = astro::Input::View;

  dirX = input.getAxis("Horizontal", View::Virtual);
  // The device is read only when the on-screen axis is exactly zero, which includes two opposite
  // buttons held together.
  if (dirX == 0.0f) dirX = input.getAxis("Horizontal", View::Device);
  // Letting go stops the run at once instead of sliding; the vertical speed is kept so a fall or
  // jump goes on.
  if (dirX == 0.0f) corpo->setVelocity({0.0f, corpo->velocity().y});

  // Footsteps need both jumps in hand, which stands for being on the ground. playSoundOne waits
  // for the clip to fall silent, so calling it each frame does not stack the sound.
  if (dirX != 0.0f && estadoPulo == 2 && amPlayer) amPlayer->playSoundOne(kSomPassos);
  flipPlayer();

  // Floor and wall are one outline of rock: landing while touching the wall begins no contact,
  // yet it gives both jumps back like any landing.
  if (estadoPulo < 2 && corpo->velocity().y <= kVelocidadePouso && pisaNoChao()) defineEstado(2);

  // estadoPulo counts the jumps left: 2 on the ground, 1 after the first, 0 after the second, when
  // a press does nothing.
  if (estadoPulo != 0) {
    if (input.getButtonDown("Jump", View::Virtual) || input.getButtonDown("Jump", View::Device)) {
      startSequence(ativaPropulsor());
      // A jump starts at 12 units/s, so a second press counts only once the rise has slowed below
      // 5. An earlier press shows the flame but spends no jump.
      if (corpo->velocity().y < kLimitePuloNoAr) {
        corpo->setVelocity({0.0f, forcaPuloNew});
        --estadoPulo;
        if (amPlayer) amPlayer->playSound(kSomPulo);
      }
    }
    if (animacao) animacao->setInteger("estado", estadoPulo);
  }

  // A way back for a body that came to rest without touching ground that restores the jumps. Each
  // frame at rest may start another wait, and ajustaPulo checks the state again when its wait
  // ends.
  if (glm::length(corpo->velocity()) == 0.0f && estadoPulo <= 1) startSequence(ajustaPulo());

  // Only the animation is triggered here; the bullet comes from arma, which reads the same press.
  if (input.getButtonDown("Fire1", View::Virtual) && animacao) animacao->setTrigger("tiro");
}

bool astronautaControle::pisaNoChao() const {
  auto* capsula = gameObject().getComponent<astro::CapsuleCollider2D>();
  if (!capsula || !capsula->isActiveAndEnabled()) return false;
  // Short rays down from just inside the capsule's foot (a ray does not see the collider it
  // starts in) to a little below it, at its middle and toward both sides of its round foot.
  constexpr float kDentroDoPe = 0.2f, kAbaixoDoPe = 0.05f, kLado = 0.3f;
  const glm::vec3 escala = transform().lossyScale();
  // The offset keeps the sign of the scale, so it mirrors with a left-facing astronaut, while the
  // height below uses the absolute value. A capsule 1.5 tall at scale 1, centred at y 2, has its
  // foot at 1.25.
  const glm::vec2 meio = transform().position2D() + capsula->offset() * glm::vec2(escala);
  const float pe = meio.y - capsula->size().y * 0.5f * std::abs(escala.y);
  auto& mundo = scene().system<astro::PhysicsWorld>();
  for (float dx : {0.0f, -kLado, kLado}) {
    // Each ray starts 0.2 above the foot and is 0.25 long, so it ends 0.05 below. The side rays
    // still find ground when the middle hangs over an edge.
    astro::RaycastHit2D hit =
        mundo.raycast({meio.x + dx * std::abs(escala.x), pe + kDentroDoPe}, {0.0f, -1.0f}, kDentroDoPe + kAbaixoDoPe,
                      astro::PhysicsWorld::kDefaultRaycastLayers, false);
    if (hit && tocaChao(hit.collider->gameObject().tag)) return true;
  }
  return false;
}

void astronautaControle::fixedUpdate() {
  anotaRastroDoPlayer(time().unscaledTime, gameObject().transform().position2D());
  // No freeze test here: after death or the portal the last input keeps driving the body.
  if (dirX != 0.0f && corpo) corpo->setVelocity({dirX * velocidade, corpo->velocity().y});
}

void astronautaControle::lateUpdate() {
  auto* desenho = gameObject().getComponent<astro::SpriteRenderer>();
  if (!desenho) return;
  // When the guard ends or the last life goes, the saved opacity is put back once; the negative
  // time then keeps later frames from touching the sprite.
  if (!danoTimeout || vidas <= 0) {
    if (mostraGuarda()) desenho->setAlpha(alphaSemGuarda);
    tempoDeGuarda = -1.0f;
    return;
  }
  if (!mostraGuarda()) {
    // The opacity is saved before the first fade, and every frame multiplies this saved value.
    // Reading the current one each time would compound the fading.
    alphaSemGuarda = desenho->alpha();
    tempoDeGuarda = 0.0f;
  } else {
    tempoDeGuarda += deltaTime();
  }
  // One flicker lasts 0.16 s: at 0.05 s the sprite is faint, at 0.10 s it is full, and at 0.17 s
  // the remainder is 0.01, so it is faint again.
  const bool fraco = std::fmod(tempoDeGuarda, 2.0f * kPiscaGuarda) < kPiscaGuarda;
  const float alpha = acessibilidade::menosFlashes() ? kAlphaGuardaSuave : (fraco ? kAlphaGuarda : 1.0f);
  desenho->setAlpha(alphaSemGuarda * alpha);
}

void astronautaControle::flipPlayer() {
  // Set before the early return below, so the animator gets the speed every frame and not just on
  // a turn.
  if (animacao) animacao->setFloat("velocidade", 2.0f * std::abs(dirX));
  if (dirX < 0.0f && isRight) {
    isRight = false;
  } else if (dirX > 0.0f && !isRight) {
    isRight = true;
  } else {
    return;
  }
  glm::vec3 escala = transform().localScale();
  escala.x = -escala.x;
  transform().setLocalScale(escala);
}

astro::Sequence astronautaControle::ativaPropulsor() {
  if (astro::GameObject* chama = propulsor.get()) chama->setActive(true);
  co_await astro::seconds(kTempoPropulsor);
  // The handle is read again because the flame's object may have gone during the wait.
  if (astro::GameObject* chama = propulsor.get()) chama->setActive(false);
  co_await astro::nextFrame();
}

astro::Sequence astronautaControle::ajustaPulo() {
  co_await astro::seconds(kTempoDescanso);
  // Things may have changed during the wait: a body now rising at 5 units/s or more has jumped or
  // been thrown, and gets nothing back.
  if (estadoPulo <= 1 && corpo && corpo->velocity().y < kLimitePuloNoAr) defineEstado(2);
  co_await astro::nextFrame();
}

void astronautaControle::onCollisionEnter(const astro::Collision2D& collision) {
  const std::string& outroColisor = collision.colliderTag();
  if (tocaChao(outroColisor)) defineEstado(2);
  if (outroColisor == tags::kPlataforma && collision.gameObject) {
    transform().setParent(&collision.gameObject->transform(), true);
  }

  // Damage: only a contact that begins hurts, and never while the guard is up.
  if (outroColisor != tags::kInimigo && outroColisor != tags::kBalaInimigo) return;
  if (danoTimeout) return;
  // Raised before any sequence starts, so a second contact costs no life. After the fatal hit the
  // early return skips efeitoDanoCom, which would lower it, so later contacts stop at the test
  // above.
  danoTimeout = true;
  --vidas;
  if (vidas == 0) {
    if (animacao) animacao->setTrigger("dead");
    startSequence(Vibrate(kVibraMorte));
    return;
  }
  startSequence(outroColisor == tags::kBalaInimigo ? efeitoDanoBala() : efeitoDano());
}

void astronautaControle::onCollisionExit(const astro::Collision2D& collision) {
  const std::string& outroObjeto = collision.objectTag();
  bool subindo = corpo && corpo->velocity().y > 0.1f;
  // An ordinary jump has already lowered the count to 1 in update, so it keeps its second jump.
  // Being carried upward off the ground with 2 left loses both, and so does leaving a kPulaPlanta
  // object at any speed. Walking off an edge without rising keeps them.
  if (((outroObjeto == tags::kChao || outroObjeto == tags::kPlataforma) && estadoPulo == 2 && subindo) ||
      outroObjeto == tags::kPulaPlanta) {
    defineEstado(0);
  }
  if (collision.colliderTag() == tags::kPlataforma) transform().setParent(nullptr, true);
}

void astronautaControle::onTriggerEnter(astro::Collider2D& other) {
  // A dead astronaut sliding on with its last input never wins the level.
  if (other.gameObject().tag != tags::kPortal || passou || vidas <= 0) return;
  if (animacao) animacao->setTrigger("join");
  // passou turns true only when win() has waited a second; until then update still takes input.
  startSequence(win());
  startSequence(Vibrate(kVibraPortal));
}

astro::Sequence astronautaControle::efeitoDano() {
  return efeitoDanoCom(-6.0f, 4.0f, 3.0f);
}
astro::Sequence astronautaControle::efeitoDanoBala() {
  return efeitoDanoCom(-4.0f, 4.0f, 1.0f);
}

astro::Sequence astronautaControle::efeitoDanoCom(float impulsoDireitaX, float impulsoEsquerdaX, float vertical) {
  startSequence(Vibrate(kVibraDano));
  startSequence(tocaSom(kSomDano));
  if (animacao) animacao->setTrigger("dano");
  if (corpo) {
    // The run is cancelled first so the push does not depend on the speed at the hit. With
    // efeitoDano's numbers the impulse is (-6, -3) facing right and (4, 3) facing left.
    corpo->setVelocity({0.0f, corpo->velocity().y});
    // Facing right the push goes left and down; facing left, right and up.
    corpo->addImpulse(isRight ? glm::vec2(impulsoDireitaX, -vertical) : glm::vec2(impulsoEsquerdaX, vertical));
  }
  co_await astro::seconds(kTempoInvulneravel);
  // Ends the guard: contacts can hurt again, and lateUpdate restores the opacity when it sees the
  // flag down.
  danoTimeout = false;
  co_await astro::nextFrame();
}

astro::Sequence astronautaControle::win() {
  co_await astro::seconds(kTempoPortal);
  passou = true;
  co_await astro::nextFrame();
}

astro::Sequence astronautaControle::tocaSom(int i) {
  if (amPlayer) amPlayer->playSound(i);
  co_await astro::nextFrame();
}

astro::Sequence astronautaControle::Vibrate(std::int64_t milliseconds) {
  // Vibration needs the setting to be exactly 1. A missing service or a standard exception is only
  // logged, so the hit or win that asked for it carries on.
  if (astro::Settings::instance().getInt(chaves::kVibracao) == 1) {
    try {
      std::shared_ptr<astro::Vibrator> vibrador = astro::Activity::current().getSystemService("vibrator");
      if (!vibrador) {
        astro::log::error("VIBRAR NULL");
      } else {
        vibrador->vibrate(milliseconds);
      }
    } catch (const std::exception& e) {
      astro::log::info(std::string("ERRO ao VIBRAR ") + e.what());
    }
  }
  co_await astro::nextFrame();
}
