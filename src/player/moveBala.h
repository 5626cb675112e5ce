// A bullet: flies straight in the astronaut's facing at its start, for 14 units, and goes on
// touching anything but the astronaut or another bullet. Enemies read its damage.
#pragma once

#include "platform/engine/Behaviour.h"

class moveBala : public astro::Behaviour {
 public:
  static constexpr float kVelocidade = 30.0f;  ///< units/s
  static constexpr float kAlcance = 14.0f;     ///< units along x

  bool isRight = true;
  float dano = 10.0f;

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;
  void onTriggerEnter(astro::Collider2D& other) override;
  void onCollisionEnter(const astro::Collision2D& collision) override;

 private:
  float velocidadeBala = kVelocidade;
  float posicaoInicial = 0;
  float distanciaBala = kAlcance;
};
