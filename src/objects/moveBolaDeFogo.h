// A fireball: flies toward -x at 4 u/s for 15 units and goes on touching anything but a monster
// or a bullet. It hurts the astronaut through its tag "balaInimigo".
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

class moveBolaDeFogo : public astro::Behaviour {
 public:
  static constexpr float kVelocidade = 4.0f;  ///< units per second
  static constexpr float kAlcance = 15.0f;    ///< units toward -x

  void start() override;
  void update() override;
  void onTriggerEnter(astro::Collider2D& other) override;
  void onCollisionEnter(const astro::Collision2D& collision) override;

  /// What a fireball flies through: monsters and the astronaut's bullets.
  static bool atravessa(const std::string& tag) { return tag == "inimigo" || tag == "bala"; }

 private:
  void toca(const std::string& tag);

  float velocidadeBala = kVelocidade;
  float distancia = kAlcance;
  float posicaoInicial = 0.0f;
};
