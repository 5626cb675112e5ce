// The shuttle platform: slides left and right by its own frame step, turning once it is more
// than 4 units from where it started, and keeps itself at z 0. The astronaut rides it as a
// child of the platform (tag "plataforma").
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

class movePlataformaHorizontal : public astro::Behaviour {
 public:
  /// How far either side of its start the platform goes before it turns, world units.
  static constexpr float kAlcance = 4.0f;

  float velocidade = 3.0f;  ///< world units per second
  bool isRight = true;      ///< moving toward +x

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  /// Placed directly, not through physics: a long frame may carry it past a bound, and it turns
  /// on the next frame.
  void update() override;

  glm::vec2 inicio() const { return posicaoInicial; }

 private:
  glm::vec2 posicaoInicial{0.0f};
};
