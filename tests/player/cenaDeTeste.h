// Small level scenes built in code for the astronaut's tests: a floor, blocks with tags, and the
// astronaut from its real template.
#pragma once

#include <string>

#include "platform/engine/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/astronautaControle.h"
#include "player/templatesPlayer.h"
#include "support/GameFixture.h"

namespace cenaDeTeste {

/// A static solid box centred at (x, y) with this tag.
inline astro::GameObject& bloco(astro::Scene& s, const std::string& tag, glm::vec2 centro, glm::vec2 tamanho) {
  astro::GameObject& o = s.createObject(tag + "Bloco");
  o.tag = tag;
  o.transform().setPosition({centro, 0.0f});
  o.addComponent<astro::BoxCollider2D>(tamanho);
  return o;
}

/// A floor whose top is at y = 0, from x = -50 to 50.
inline astro::GameObject& chao(astro::Scene& s) {
  return bloco(s, "chao", {0.0f, -0.5f}, {100.0f, 1.0f});
}

/// The astronaut standing on y = 0 at x.
inline astronautaControle& astronauta(astro::Scene& s, float x = 0.0f) {
  configuraCamadas(s);
  astro::GameObject& o = s.instantiate(templateAstronauta(), {x, 0.76f, 0.0f});
  return *o.getComponent<astronautaControle>();
}

}  // namespace cenaDeTeste
