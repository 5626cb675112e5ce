// The fire-spitting monster: it stays where it is and, while awake, spits a fireball toward -x
// on a fixed rhythm, 3 s after the level starts and then every `timeInterval`. Once its life is
// below 30 every hurting hit restarts the rhythm 1.5 times faster.
#pragma once

#include "objects/inimigoBase.h"
#include "platform/engine/Scene.h"

class spawnAtackMonstro : public inimigoBase {
 public:
  static constexpr float kVidaPadrao = 40.0f;
  static constexpr float kPrimeiroTiro = 3.0f;  ///< seconds from the start to the first tick
  static constexpr float kTiroAposDano = 1.5f;  ///< seconds from a late hit to the next tick
  static constexpr float kAceleracao = 1.5f;    ///< the period is divided by this after a late hit
  static constexpr float kVidaAcelera = 30.0f;  ///< hits that leave less life than this restart
  static constexpr float kVolumeTiro = 0.3f;
  /// The shortest `timeInterval` it accepts, seconds: the period after a late hit must still be
  /// one of the engine's timer periods.
  static constexpr float kMenorIntervalo = astro::Behaviour::kMinTimerPeriod * kAceleracao;

  spawnAtackMonstro() { vida = kVidaPadrao; }

  astro::Prefab bolaDeFogo;  ///< the fireball template
  std::shared_ptr<astro::AudioClip> somTiro;
  bool isRight = false;       ///< kept for the level's notes: it always shoots toward -x
  float timeInterval = 0.0f;  ///< seconds between shots; set in the level, at least kMenorIntervalo

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;

  /// A shot: while awake and alive, its sound, the "shot" animation and a fireball at its place.
  void TickTiro();
  /// False when `timeInterval` was refused: the monster never shoots.
  bool atira() const { return intervaloAceito; }

 protected:
  void ferido() override;
  astro::Collider2D* colisorProprio() const override;
  const std::string& conquista() const override;
  void animaMorte() override;
  void tocaMorte() override;

 private:
  void iniciaTiros(float primeiro, float periodo);

  bool intervaloAceito = false;
};
