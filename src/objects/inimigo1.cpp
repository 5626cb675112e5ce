// The walking monster's set-up, its walk with the floor probe and turn, and its sound loop.
#include "objects/inimigo1.h"

#include <cstdint>
#include <string>

#include "common/tags.h"
#include "objects/ativadorItem.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// Walks a monster along its floor: each frame that it is alive and its zone is active it takes one
// step, then casts a ray down to decide whether to turn round. Hits and death are handled by the
// base class, which calls back here for the speed-up and for the collider to switch off.
constexpr std::uint32_t kSoChao = 1u << astro::layers::kDefault;

bool eChao(const std::string& tag) {
  return tag == tags::kChao || tag == tags::kSalaSecreta;
}
}  // namespace

void inimigo1::describeFields(astro::FieldVisitor& fields) {
  inimigoBase::describeFields(fields);
  fields.field("velocidade", velocidade);
  fields.field("isRight", isRight);
  fields.field("isSubsolo", isSubsolo);
  fields.field("distancia", distancia);
}

void inimigo1::start() {
  // Must be set before iniciaVida(), which starts the idle call only when the period is above 0.
  timeIntervalSom = kIntervaloSom;
  iniciaVida();
}

void inimigo1::update() {
  if (!vivo) return;
  if (acompanhaZona()) anda();
}

void inimigo1::anda() {
  transform().translate(transform().right() * (velocidade * deltaTime()));
  astro::GameObject* ponto = groundCheck.get();
  glm::vec2 origem = ponto ? ponto->transform().position2D() : transform().position2D();
  if (temChao(origem)) return;
  vira();
}

bool inimigo1::temChao(glm::vec2 origem) const {
  // The probe sees through the astronaut to what it stands on: an astronaut in a trough below
  // the ledge holds no walker up over it, and one on the same floor is walked up to.
  constexpr glm::vec2 kBaixo{0.0f, -1.0f};
  constexpr float kDentro = 1e-3f;  // a ray starting inside a collider does not see it
  auto& mundo = scene().system<astro::PhysicsWorld>();
  float resta = distancia;
  for (int atravessados = 0; atravessados < 4 && resta > 0.0f; ++atravessados) {
    astro::RaycastHit2D hit = mundo.raycast(origem, kBaixo, resta, kSoChao);
    if (!hit) return false;
    const std::string& tag = hit.collider->gameObject().tag;
    if (tag != tags::kPlayer) return eChao(tag);
    resta -= hit.distance + kDentro;
    origem = hit.point + kBaixo * kDentro;
  }
  return false;
}

void inimigo1::vira() {
  if (isRight) {
    transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    isRight = false;
  } else {
    transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    isRight = true;
  }
}

void inimigo1::ferido() {
  if (vida > vidaTotal * 0.5f) return;
  velocidade += 1.0f;
  if (animator) animator->setFloat("velocidade", animator->getFloat("velocidade") + 1.0f);
}

astro::Collider2D* inimigo1::colisorProprio() const {
  return gameObject().getComponent<astro::CapsuleCollider2D>();
}
