// Bullet flight, range and hits.
#include "player/moveBala.h"

#include "common/tags.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "player/astronautaControle.h"

// start records the launch x and copies the astronaut's facing, update moves the bullet by frame
// time and destroys it past its range, and both contact callbacks destroy it on touching anything
// not tagged as astronaut or bullet.
void moveBala::describeFields(astro::FieldVisitor& fields) {
  fields.field("dano", dano);
}

void moveBala::start() {
  posicaoInicial = transform().position().x;
  if (astro::GameObject* player = scene().findWithTag(tags::kPlayer)) {
    if (auto* astronauta = player->getComponent<astronautaControle>()) isRight = astronauta->isRight;
  }
}

void moveBala::update() {
  float passo = velocidadeBala * deltaTime();
  transform().translate({isRight ? passo : -passo, 0.0f, 0.0f});
  float x = transform().position().x;
  // Range is measured from the launch x on the side of flight: fired at x = 2, a bullet ends once
  // x passes 16 going right or -12 going left.
  if ((isRight && x > posicaoInicial + distanciaBala) || (!isRight && x < posicaoInicial - distanciaBala)) {
    gameObject().destroy();
  }
}

void moveBala::onTriggerEnter(astro::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag != tags::kPlayer && tag != tags::kBala) gameObject().destroy();
  astro::log::info("BALA ACERTOU " + tag);
}

void moveBala::onCollisionEnter(const astro::Collision2D& collision) {
  const std::string& tag = collision.objectTag();
  if (tag != tags::kPlayer && tag != tags::kBala) gameObject().destroy();
}
