// The button click sound.
#include "widgets/btnPadrao.h"

#include "common/chavesDosAjustes.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"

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
  if (auto* botao = gameObject().getComponent<astro::Button>()) botao->addHandler([this] { clickPadrao(); });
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

btnPadrao& adicionaBtnPadrao(astro::Button& botao) {
  auto& clique = botao.gameObject().addComponent<btnPadrao>();
  clique.somBotao = astro::AudioClip::load("sounds/clique.wav");
  return clique;
}
