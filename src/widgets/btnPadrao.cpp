// The button click sound.
#include "widgets/btnPadrao.h"

#include <algorithm>

#include "common/chavesDosAjustes.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

astro::AudioSource& fonteDosCliques(astro::Scene& cena) {
  if (astro::GameObject* o = cena.findByName(kFonteDosCliques)) {
    if (auto* fonte = o->getComponent<astro::AudioSource>()) return *fonte;
  }
  auto& fonte = cena.createObject(kFonteDosCliques).addComponent<astro::AudioSource>();
  fonte.playOnStart = false;
  return fonte;
}

void btnPadrao::start() {
  som = &gameObject().addComponent<astro::AudioSource>();
  som->clip = somBotao;
  som->playOnStart = false;
  if (auto* botao = gameObject().getComponent<astro::Button>()) {
    botao->addHandler([this] {
      aperta();
      clickPadrao();
    });
  }
  if (auto* interruptor = gameObject().getComponent<astro::Toggle>()) {
    interruptor->addFlipHandler([this] {
      aperta();
      clickPadrao();
    });
  }
}

void btnPadrao::aperta() {
  aperto_ = kDuracaoDoAperto;
}

float btnPadrao::escala() const {
  if (aperto_ <= 0.0f) return 1.0f;
  // Down quickly, back up over the rest: a dip that reads as a press.
  const float t = 1.0f - aperto_ / kDuracaoDoAperto;
  const float fundo = t < 0.3f ? t / 0.3f : (1.0f - t) / 0.7f;
  return 1.0f - (1.0f - kEscalaApertado) * fundo;
}

void btnPadrao::update() {
  if (aperto_ <= 0.0f) return;
  aperto_ = std::max(0.0f, aperto_ - engine().time().unscaledDeltaTime);
  const float e = escala();
  transform().setLocalScale({e, e, 1.0f});
}

void btnPadrao::onDisable() {
  // Hidden by its own press (a close button): it comes back at rest.
  aperto_ = 0.0f;
  transform().setLocalScale({1.0f, 1.0f, 1.0f});
}

void btnPadrao::clickPadrao() {
  const int ligado = astro::Settings::instance().getInt(chaves::kSom);
  if (ligado != 1) {
    astro::log::error("SOM MUTE " + std::to_string(ligado));
    return;
  }
  if (som && somBotao) {
    // A button that hides itself or its panel (a close button, the tutorial's last press) has
    // lost its own source by the time the click runs: the scene's click source plays it then.
    astro::AudioSource* fonte = som->isActiveAndEnabled() ? som : &fonteDosCliques(scene());
    fonte->playOneShot(somBotao);
  } else {
    astro::log::error("SOM NULL");
  }
}

namespace {
btnPadrao& adicionaClique(astro::GameObject& o) {
  auto& clique = o.addComponent<btnPadrao>();
  clique.somBotao = astro::AudioClip::load("sounds/clique.wav");
  return clique;
}
}  // namespace

btnPadrao& adicionaBtnPadrao(astro::Button& botao) {
  return adicionaClique(botao.gameObject());
}

btnPadrao& adicionaBtnPadrao(astro::Toggle& interruptor) {
  return adicionaClique(interruptor.gameObject());
}
