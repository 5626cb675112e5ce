// Scrolls a backdrop's picture with the astronaut's horizontal position.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class SpriteRenderer;
}

class moveFundo : public astro::Behaviour {
 public:
  float velocidade = 1.0f;  ///< divisor of the astronaut's x: larger scrolls slower; never 0
  astro::SpriteRenderer* renderer = nullptr;
  float offset = 0.0f;
  astro::Handle<astro::GameObject> player;

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;
};
