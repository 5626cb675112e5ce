// Bullet flight, range and hits.
#include "player/moveBala.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/tags.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/astronautaControle.h"

namespace {
// A stopped bullet's middle stays this far short of what it hits; its front half is inside it,
// deep enough that the next physics step makes the contact even with a walker walking away.
constexpr float kAntesDoAlvo = 0.01f;
// Rays along the box's middle and just inside its top and bottom edges.
constexpr float kMargemDasBordas = 0.01f;
constexpr int kMaxTravessias = 8;
constexpr int kMaxParadas = 4;  // stops against things that never touched it back  // the astronaut and bullets in the
                                // way that a ray goes through
}  // namespace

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
  // Fired with the gun in rock or in a monster (the astronaut against a wall or a spitter): what
  // lies between the astronaut and the gun is what the bullet hits.
  if (!disparadaDe) return;
  const float percurso = (transform().position().x - *disparadaDe) * (isRight ? 1.0f : -1.0f);
  if (percurso > 0.0f) encosta(*disparadaDe, percurso);
}

void moveBala::update() {
  if (encostada) {
    // The contact comes with the next physics step. Without one (a walker that walked on in
    // that step) the bullet flies on; something that never gives one ends the flight.
    if (scene().system<astro::PhysicsWorld>().stepCount() == passoAoEncostar) return;
    encostada = false;
    if (++paradas > kMaxParadas) {
      gasta();
      return;
    }
  }
  float passo = velocidadeBala * deltaTime();
  if (encosta(transform().position().x, passo)) return;
  transform().translate({isRight ? passo : -passo, 0.0f, 0.0f});
  float x = transform().position().x;
  if ((isRight && x > posicaoInicial + distanciaBala) || (!isRight && x < posicaoInicial - distanciaBala)) {
    gameObject().destroy();
  }
}

bool moveBala::encosta(float origemX, float percurso) {
  const float meia = meiaCaixa().x;
  const float livre = distanciaLivre(origemX, percurso + meia);
  if (livre >= percurso + meia) return false;
  const float sentido = isRight ? 1.0f : -1.0f;
  glm::vec3 onde = transform().position();
  onde.x = origemX + sentido * std::max(0.0f, livre - kAntesDoAlvo);
  transform().setPosition(onde);
  encostada = true;
  passoAoEncostar = scene().system<astro::PhysicsWorld>().stepCount();
  return true;
}

glm::vec2 moveBala::meiaCaixa() const {
  auto* caixa = gameObject().getComponent<astro::BoxCollider2D>();
  if (!caixa) return glm::vec2(0.0f);
  glm::vec3 escala = transform().lossyScale();
  return caixa->size() * 0.5f * glm::vec2(std::abs(escala.x), std::abs(escala.y));
}

float moveBala::distanciaLivre(float origemX, float distancia) const {
  auto* proprio = gameObject().getComponent<astro::BoxCollider2D>();
  if (!proprio || !proprio->isActiveAndEnabled() || distancia <= 0.0f) return std::numeric_limits<float>::infinity();
  auto& mundo = scene().system<astro::PhysicsWorld>();
  const int camada = gameObject().layer;
  std::uint32_t camadas = 0;
  for (int outra = 0; outra < 32; ++outra) {
    if (mundo.layersCollide(camada, outra)) camadas |= 1u << outra;
  }
  const glm::vec2 rumo{isRight ? 1.0f : -1.0f, 0.0f};
  const float y = transform().position().y;
  const float borda = std::max(0.0f, meiaCaixa().y - kMargemDasBordas);
  float maisPerto = std::numeric_limits<float>::infinity();
  for (float dy : {0.0f, borda, -borda}) {
    glm::vec2 de{origemX, y + dy};
    float andado = 0.0f;
    for (int i = 0; i < kMaxTravessias && andado < distancia; ++i) {
      astro::RaycastHit2D hit = mundo.raycast(de, rumo, distancia - andado, camadas);
      if (!hit) break;
      const std::string& tag = hit.collider->bodyObject().tag;
      if (tag != tags::kPlayer && tag != tags::kBala && !proprio->passesThrough(*hit.collider)) {
        maisPerto = std::min(maisPerto, andado + hit.distance);
        break;
      }
      // Through the astronaut or another bullet: on from just inside it, where it is not seen.
      constexpr float kDentro = 1e-3f;
      andado += hit.distance + kDentro;
      de = hit.point + rumo * kDentro;
    }
  }
  return maisPerto;
}

void moveBala::gasta() {
  if (auto* caixa = gameObject().getComponent<astro::BoxCollider2D>()) caixa->setEnabled(false);
  gameObject().destroy();
}

void moveBala::onTriggerEnter(astro::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag != tags::kPlayer && tag != tags::kBala) gasta();
  astro::log::info("BALA ACERTOU " + tag);
}

void moveBala::onCollisionEnter(const astro::Collision2D& collision) {
  const std::string& tag = collision.objectTag();
  if (tag != tags::kPlayer && tag != tags::kBala) gasta();
}
