// A meteor: flies down and to the right at its own speed until it has crossed the sky.
#pragma once

#include "platform/engine/Behaviour.h"

class moveMeteoro : public astro::Behaviour {
 public:
  static constexpr float kVelocidadeMinima = 0.75f;  ///< units/s, both right and down
  static constexpr float kVelocidadeMaxima = 2.5f;
  static constexpr float kFim = 15.0f;  ///< x past which it goes, in its parent's space

  void start() override;
  void update() override;
  float velocidadeAtual() const { return velocidade; }

 private:
  float velocidade = 1.0f;
};
