// Meteor flight and its end.
#include "player/moveMeteoro.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void moveMeteoro::start() {
  velocidade = engine().randomRange(kVelocidadeMinima, kVelocidadeMaxima);
}

void moveMeteoro::update() {
  float passo = velocidade * deltaTime();
  glm::vec3 p = transform().localPosition();
  p += glm::vec3(passo, -passo, 0.0f);
  transform().setLocalPosition(p);
  // Measured in the parent's space: under the camera that is the sky in view, however far the
  // level runs (a world x of 15 would end every meteor past the first screen).
  if (p.x > kFim) gameObject().destroy();
}
