// The shuttle platform's swing.
#include "objects/movePlataformaHorizontal.h"

#include "platform/engine/GameObject.h"

// Swings a platform about the place where it stood at start(), by setting its position each frame.
void movePlataformaHorizontal::describeFields(astro::FieldVisitor& fields) {
  fields.field("velocidade", velocidade);
  fields.field("isRight", isRight);
}

void movePlataformaHorizontal::start() {
  posicaoInicial = glm::vec2(transform().position());
}

void movePlataformaHorizontal::update() {
  glm::vec3 p = transform().position();
  // Between the bounds the direction is kept. Started at x 10, it turns back beyond 14 and again
  // below 6.
  if (p.x > posicaoInicial.x + kAlcance) {
    isRight = false;
  } else if (p.x < posicaoInicial.x - kAlcance) {
    isRight = true;
  }
  const float passo = velocidade * deltaTime();
  transform().setPosition({isRight ? p.x + passo : p.x - passo, p.y, 0.0f});
}
