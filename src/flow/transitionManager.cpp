// The transition overlay and the shared steps of a scene change.
#include "flow/transitionManager.h"

#include <fmt/format.h>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "widgets/cobreOPai.h"
#include "widgets/elementosDeTela.h"

namespace {
constexpr int kOrdemDaTransicao = 1000;  // over every other canvas
}

void transitionManager::start() {
  animator = gameObject().getComponent<astro::Animator>();
}

// The animator is found in start, so a call before that, or on an object without one, changes
// nothing.
void transitionManager::Sair(bool sair) {
  if (animator) animator->setBool("sair", sair);
}

astro::Sequence transitionManager::autoHide() {
  // 0.6 * 1.5 = 0.9 seconds, after which the object is switched off.
  co_await astro::seconds(TEMPO_TRANSICAO * 1.5f);
  gameObject().setActive(false);
  co_await astro::nextFrame();
}

astro::GameObject& criaTransicao(astro::Scene& scene) {
  astro::GameObject& canvas = astro::ui::createCanvas(scene, "transitionCanvas", {1280.0f, 720.0f}, kOrdemDaTransicao);
  // It covers the window at any shape, its art kept in proportion (the overflow is off screen).
  constexpr glm::vec2 kArte{1024.0f, 576.0f};
  astro::Image& overlay =
      astro::ui::createImage(canvas, "transition", astro::ui::Layout::centered({0.0f, 0.0f}, kArte));
  // The art's 1024 by 576 is 16:9, the same shape as the canvas's 1280 by 720 reference.
  overlay.gameObject().addComponent<cobreOPai>().proporcao = kArte;
  overlay.setAtlasFrame(telas::kAtlasInterface, "ui/transicao");
  overlay.raycastTarget = false;
  auto& animator = overlay.gameObject().addComponent<astro::Animator>();
  animator.setController("animations/transicao");
  // Start looks for the animator on this same object, so both components must sit on the image.
  overlay.gameObject().addComponent<transitionManager>();
  // The image's object is returned, not the canvas: trocaDeCena looks for the transitionManager on
  // the object it is given.
  return overlay.gameObject();
}

bool cenaExiste(astro::Engine& engine, const std::string& cena) {
  if (engine.hasScene(cena)) return true;
  astro::log::error(fmt::format("TROCA DE CENA RECUSADA: A CENA \"{}\" NAO EXISTE", cena));
  return false;
}

// The name is taken by value so that the sequence owns it across the waits. dono is only a
// reference and must stay alive until the load.
astro::Sequence trocaDeCena(astro::Behaviour& dono, astro::GameObject* transition, std::string cena) {
  if (!cenaExiste(dono.engine(), cena)) co_return;
  dono.engine().prepareScene(cena);  // its pictures decode while the overlay closes
  // Without an overlay, or with one that has no manager, the scene still changes after the same
  // wait, just without the animation.
  if (transition) {
    if (auto* t = transition->getComponent<transitionManager>()) t->Sair(true);
  }
  co_await astro::seconds(transitionManager::TEMPO_TRANSICAO);
  dono.engine().loadScene(cena);
  co_await astro::nextFrame();
}
