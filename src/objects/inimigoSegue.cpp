// The flying monster's set-up, its turn toward the astronaut and its straight flight.
#include "objects/inimigoSegue.h"

#include <cmath>
#include <glm/glm.hpp>

#include "common/tags.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Colliders.h"

void inimigoSegue::describeFields(astro::FieldVisitor& fields) {
  inimigoBase::describeFields(fields);
  fields.field("speed", speed);
}

void inimigoSegue::start() {
  // Set before iniciaVida(), which starts the idle call at once when the monster is already awake.
  timeIntervalSom = kIntervaloSom;
  if (!target) target = scene().findWithTag(tags::kPlayer);
  // Takes the mirroring from the placed rotation, because olhaPara() keeps this flag while the
  // target is straight above or below.
  float y = transform().eulerAngles().y;
  espelhado = y > 90.0f && y < 270.0f;
  iniciaVida();
}

void inimigoSegue::update() {
  if (!vivo) return;
  if (acompanhaZona()) persegue();
}

void inimigoSegue::persegue() {
  astro::GameObject* alvo = target.get();
  if (!alvo) return;
  glm::vec3 aqui = transform().position();
  glm::vec3 la = alvo->transform().position();
  // Turn first: the step below follows right(), which must already point at the target.
  olhaPara(transform(), aqui, la, espelhado);
  if (glm::distance(aqui, la) > kDistanciaParada) transform().translate(transform().right() * (speed * deltaTime()));
}

void inimigoSegue::olhaPara(astro::Transform& t, glm::vec3 de, glm::vec3 para, bool& espelhado) {
  float dx = para.x - de.x;
  float dy = para.y - de.y;
  // On the same spot (in the plane) there is no way to face: keep the turn it has.
  if (dx == 0.0f && dy == 0.0f) return;
  if (dx != 0.0f) espelhado = dx < 0.0f;
  // The absolute dx keeps the tilt within -90 to 90 degrees, leaving left and right to the half
  // turn. A target at dx -3, dy 3 gives a tilt of 45 with the mirror on, so it faces up and left.
  float inclinacao = glm::degrees(std::atan2(dy, std::abs(dx)));
  t.setEulerAngles({0.0f, espelhado ? 180.0f : 0.0f, inclinacao});
}

void inimigoSegue::ferido() {
  // With a starting life of 20 and speed 2, a hit leaving 10 gives speed 4, and the next one
  // survived gives 6.
  if (vida <= vidaTotal * 0.5f) speed += kAceleracao;
}

astro::Collider2D* inimigoSegue::colisorProprio() const {
  return gameObject().getComponent<astro::CapsuleCollider2D>();
}

const std::string& inimigoSegue::conquista() const {
  return ConfiguracaoPlayGames::achievementFlyMonster;
}
