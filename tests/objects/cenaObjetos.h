// Level scenes for the level objects' tests: the level-flow fixture's floor, astronaut, display
// and manager, plus the real object templates, a stand-in for the camera's area that a test moves
// by hand, and real bullets.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "level/cenaDeFase.h"
#include "objects/templatesObjetos.h"
#include "platform/content/Assets.h"
#include "platform/engine/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/templatesPlayer.h"
#include "scenes/montaFase.h"

namespace cenaObjetos {

/// A trigger tagged "MainCamera" on the camera's layer, as the level camera carries one.
inline astro::GameObject& areaDaCamera(astro::Scene& s, glm::vec2 centro, glm::vec2 tamanho = {4.0f, 4.0f},
                                       const std::string& tag = "MainCamera") {
  astro::GameObject& o = s.createObject("areaDaCamera");
  o.tag = tag;
  o.layer = astro::layers::fromName(kCamadaCamera);
  o.transform().setPosition({centro, 0.0f});
  o.addComponent<astro::BoxCollider2D>(tamanho).setTrigger(true);
  return o;
}

/// A copy of a template with its feet (or centre) at a point.
inline astro::GameObject& poe(astro::Scene& s, const astro::Prefab& p, glm::vec2 onde) {
  return s.instantiate(p, {onde, 0.0f});
}

/// The fixture: a level scene as montaFase builds it (floor at y = 0 from x = -50 to 50, the
/// astronaut at x = 0, the display with its manager), with the objects a test adds.
class ObjetosTest : public cenaDeFase::FaseTest {
 protected:
  void SetUp() override {
    FaseTest::SetUp();
    opcoes.estrelas = 0;
  }

  /// Builds the scene, with or without the level's display and manager, and runs its first frame.
  void abre(const std::function<void(astro::Scene&)>& objetos, bool comManager = true) {
    game.loadScene("Fase_1", [&](astro::Scene& s) {
      if (comManager) {
        cenaDeFase::monta(s, opcoes);
      } else {
        cenaDeTeste::chao(s);
        cenaDeTeste::astronauta(s, 0.0f);
      }
      objetos(s);
    });
    game.stepFrames(1);
  }

  /// Builds the level of a test map under levels/test/ and runs its first frame.
  void abreMapa(const std::string& nome) {
    std::string erro;
    bool montou = false;
    game.engine().loadSceneNow("Fase_1",
                               [&](astro::Scene& s) { montou = montaFase(s, astro::levelPath("test/" + nome), erro); });
    ASSERT_TRUE(montou) << erro;
    game.stepFrames(1);
  }

  /// A bullet from the astronaut's gun, flying toward +x from this point.
  void dispara(glm::vec2 de) { game.scene().instantiate(templateBala(), {de, 0.0f}); }

  int relatos(const std::string& conquista) const {
    return static_cast<int>(
        std::count(servico.chamadas.begin(), servico.chamadas.end(), "reportProgress " + conquista + " 100"));
  }
};

}  // namespace cenaObjetos
