// The life and death every monster shares: bullets (tag "bala") wear its life down by their
// damage, a hurting hit shows on its animation, and at no life left it stops, plays its death
// sound, reports its achievement through the level manager and goes 2 s later. It also holds
// the monster's activation zone and, for the monsters that call out while awake, the idle call.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class Animator;
class AudioSource;
class Collider2D;
class Rigidbody2D;
}  // namespace astro
class ativadorItem;

class inimigoBase : public astro::Behaviour {
 public:
  static constexpr float kVolumeSom = 0.7f;      ///< the sound source's volume at the start
  static constexpr float kVolumeSomLoop = 0.5f;  ///< the idle call's volume
  static constexpr float kTempoAteSumir = 2.0f;  ///< seconds from death to removal

  bool vivo = true;
  float vida = 10.0f;
  bool isActive = false;                     ///< the activation state last applied
  astro::Rigidbody2D* inimigoRig = nullptr;  ///< the monster's body; taken at start when not set
  std::shared_ptr<astro::AudioClip> somMorte;
  std::shared_ptr<astro::AudioClip> somVivo;  ///< the idle call, for monsters that have one

  void describeFields(astro::FieldVisitor& fields) override;
  /// The hit rule. It does not ask whether the monster still lives: a bullet that reaches a
  /// collider still switched on after death hurts, and kills, again.
  void onCollisionEnter(const astro::Collision2D& collision) override;

  /// Reports the achievement at once, waits 2 s and removes the monster.
  astro::Sequence DestroiElemento();
  /// The idle call: while awake and alive, plays `somVivo` once at volume 0.5.
  void SomLoop();

  float vidaInicial() const { return vidaTotal; }

 protected:
  /// Call first in start(): keeps the starting life, takes the body and the animator, makes
  /// the sound source with the death sound, finds the zone and applies the activation state
  /// (the idle call starts at once when awake).
  void iniciaVida();
  /// Polls the zone; on a change applies the new state. Returns isActive.
  bool acompanhaZona();
  /// After a hit that leaves the monster alive (the "dano" trigger has been fired).
  virtual void ferido() {}
  /// The collider that death switches off: the monster's own solid collider.
  virtual astro::Collider2D* colisorProprio() const;
  /// The achievement reported at death.
  virtual const std::string& conquista() const;
  /// Marks the death on the animation: the bool "morto" (a trigger for some monsters).
  virtual void animaMorte();
  /// Plays the death sound (only called with sound on): `som` with its clip at its volume now.
  virtual void tocaMorte();

  astro::Animator* animator = nullptr;
  float vidaTotal = 0.0f;
  astro::AudioSource* som = nullptr;
  astro::Handle<ativadorItem> ativadorItemCheck;
  /// Period of the idle call "SomLoop", seconds; 0 for a monster that never calls.
  float timeIntervalSom = 0.0f;

 private:
  void aplicaAtivacao();
  void morre();
};
