// The astronaut: runs, turns, jumps twice with its jet pack, rides platforms, takes damage,
// counts its lives and walks into the exit portal. Others read and write its public fields.
#pragma once

#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class Animator;
class Rigidbody2D;
class GameObject;
}  // namespace astro
class audioManagerPlayer;

class astronautaControle : public astro::Behaviour {
 public:
  // Tuning, world units and seconds.
  static constexpr float kVelocidadePadrao = 5.5f;   ///< running speed, units/s
  static constexpr float kForcaPulo = 12.0f;         ///< upward speed of a jump, units/s
  static constexpr float kLimitePuloNoAr = 5.0f;     ///< a jump needs an upward speed below this
  static constexpr float kTempoPropulsor = 0.2f;     ///< the jet-pack flame shows this long
  static constexpr float kTempoDescanso = 0.5f;      ///< at rest this long, both jumps come back
  static constexpr float kTempoInvulneravel = 1.0f;  ///< after a hit
  static constexpr float kTempoPortal = 1.0f;        ///< from the portal to the level passed
  static constexpr float kVelocidadePouso = 0.1f;    ///< not rising faster than this: it has landed
  static constexpr float kPiscaGuarda = 0.08f;       ///< seconds of each half of the guard's flicker
  static constexpr float kAlphaGuarda = 0.3f;        ///< the faint half of the flicker
  static constexpr float kAlphaGuardaSuave = 0.6f;   ///< the guard held steady, with reduced flashes

  bool passou = false;
  bool pausado = false;
  bool isRight = true;
  astro::Animator* animacao = nullptr;  ///< the astronaut's own; taken at start when not set
  int estadoPulo = 2;
  astro::Rigidbody2D* corpo = nullptr;
  int vidas = 3;
  bool danoTimeout = false;
  astro::Handle<astro::GameObject> propulsor;

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  /// The guard shows: while it cannot be hurt (after a hit, after a revive) and alive, the
  /// astronaut flickers, or stays faint with reduced flashes.
  void lateUpdate() override;
  bool mostraGuarda() const { return tempoDeGuarda >= 0.0f; }
  void onCollisionEnter(const astro::Collision2D& collision) override;
  void onCollisionExit(const astro::Collision2D& collision) override;
  void onTriggerEnter(astro::Collider2D& other) override;

  float direcao() const { return dirX; }
  float velocidadeDeCorrida() const { return velocidade; }

 private:
  void flipPlayer();
  /// Ground whose touch gives the jumps back lies right under the feet.
  bool pisaNoChao() const;
  void defineEstado(int estado);
  astro::Sequence ajustaPulo();
  astro::Sequence ativaPropulsor();
  astro::Sequence efeitoDano();
  astro::Sequence efeitoDanoBala();
  astro::Sequence efeitoDanoCom(float impulsoDireita, float impulsoEsquerdaX, float impulsoVertical);
  astro::Sequence win();
  astro::Sequence tocaSom(int i);
  astro::Sequence Vibrate(std::int64_t milliseconds);

  float dirX = 0;
  float velocidade = kVelocidadePadrao;
  float forcaPuloNew = kForcaPulo;
  audioManagerPlayer* amPlayer = nullptr;
  float tempoDeGuarda = -1.0f;  ///< seconds the guard has shown; negative while it does not
  float alphaSemGuarda = 1.0f;
};
