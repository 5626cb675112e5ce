// The life and death every monster shares: bullets (tag "bala") wear its life down by their
// damage, a hurting hit shows on its animation, and at no life left it stops, plays its death
// sound, reports the monster hunter's achievement through the level manager and goes 2 s later.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace astro {
class Animator;
class AudioSource;
class Collider2D;
class Rigidbody2D;
}  // namespace astro

class inimigoBase : public astro::Behaviour {
 public:
  static constexpr float kVolumeSom = 0.7f;      ///< the sound source's volume at the start
  static constexpr float kTempoAteSumir = 2.0f;  ///< seconds from death to removal

  bool vivo = true;
  float vida = 10.0f;
  astro::Rigidbody2D* inimigoRig = nullptr;  ///< the monster's body; taken at start when not set
  std::shared_ptr<astro::AudioClip> somMorte;

  void describeFields(astro::FieldVisitor& fields) override;
  /// The hit rule. It does not ask whether the monster still lives: a bullet that reaches a
  /// collider still switched on after death hurts, and kills, again.
  void onCollisionEnter(const astro::Collision2D& collision) override;

  /// Reports the achievement at once, waits 2 s and removes the monster.
  astro::Sequence DestroiElemento();

  float vidaInicial() const { return vidaTotal; }

 protected:
  /// Call first in start(): keeps the starting life, takes the body and the animator, and makes
  /// the sound source with the death sound.
  void iniciaVida();
  /// After a hit that leaves the monster alive (the "dano" trigger has been fired).
  virtual void ferido() {}
  /// The collider that death switches off: the monster's own solid collider.
  virtual astro::Collider2D* colisorProprio() const;
  /// The achievement reported at death.
  virtual const std::string& conquista() const;

  astro::Animator* animator = nullptr;
  float vidaTotal = 0.0f;
  astro::AudioSource* som = nullptr;

 private:
  void morre();
};
