// The fireball's flight, range and end.
#include "objects/moveBolaDeFogo.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

void moveBolaDeFogo::start() {
  posicaoInicial = transform().position().x;
}

void moveBolaDeFogo::update() {
  // Copies are made unrotated, so its local left is the world's -x.
  transform().translate(transform().right() * (-velocidadeBala * deltaTime()));
  if (transform().position().x < posicaoInicial - distancia) gameObject().destroy();
}

void moveBolaDeFogo::onTriggerEnter(astro::Collider2D& other) {
  toca(other.gameObject().tag);
}

void moveBolaDeFogo::onCollisionEnter(const astro::Collision2D& collision) {
  toca(collision.objectTag());
}

void moveBolaDeFogo::toca(const std::string& tag) {
  if (!atravessa(tag)) gameObject().destroy();
}
