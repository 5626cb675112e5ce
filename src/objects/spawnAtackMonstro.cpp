// The fire-spitting monster's set-up, its shot timer and how hits quicken it.
#include "objects/spawnAtackMonstro.h"

#include <fmt/format.h>

#include "flow/ConfiguracaoPlayGames.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Colliders.h"

void spawnAtackMonstro::describeFields(astro::FieldVisitor& fields) {
  inimigoBase::describeFields(fields);
  fields.field("isRight", isRight);
  fields.field("timeInterval", timeInterval);
}

void spawnAtackMonstro::start() {
  iniciaVida();
  // A period the engine would refuse, or one that a late hit would shorten below its smallest,
  // stops the monster from shooting at all rather than spitting every frame.
  intervaloAceito = timeInterval >= kMenorIntervalo;
  if (!intervaloAceito) {
    astro::log::error(
        fmt::format("TEMPO DE TIRO RECUSADO {}: timeInterval is {} s, it must be at least {} s; it "
                    "never shoots",
                    gameObject().name, timeInterval, kMenorIntervalo));
    return;
  }
  iniciaTiros(kPrimeiroTiro, timeInterval);
}

void spawnAtackMonstro::iniciaTiros(float primeiro, float periodo) {
  invokeRepeating("TickTiro", primeiro, periodo, [this] { TickTiro(); });
}

void spawnAtackMonstro::update() {
  // The shot timer runs on while asleep: only the animation follows the zone.
  if (!vivo) return;
  acompanhaZona();
}

void spawnAtackMonstro::TickTiro() {
  if (!isActive || !vivo) return;
  if (som) {
    som->setVolume(kVolumeTiro);
    som->playOneShot(somTiro);
  }
  if (animator) animator->setTrigger("shot");
  if (bolaDeFogo) scene().instantiate(bolaDeFogo, transform().position());
}

void spawnAtackMonstro::ferido() {
  if (vida >= kVidaAcelera || !intervaloAceito) return;
  cancelInvoke("TickTiro");
  iniciaTiros(kTiroAposDano, timeInterval / kAceleracao);
}

astro::Collider2D* spawnAtackMonstro::colisorProprio() const {
  return gameObject().getComponent<astro::BoxCollider2D>();
}

const std::string& spawnAtackMonstro::conquista() const {
  return ConfiguracaoPlayGames::achievementShooterAlien;
}

void spawnAtackMonstro::animaMorte() {
  if (animator) animator->setTrigger("morto");
}

void spawnAtackMonstro::tocaMorte() {
  if (!som) return;
  som->setVolume(kVolumeSom);
  som->playOneShot(somMorte);
}
