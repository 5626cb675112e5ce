// The first level's tutorial panel.
#include "screens/tutorialPrimeiraFase.h"

#include "i18n/I18n.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "widgets/elementosDeTela.h"

namespace {
constexpr int kOrdemDoTutorial = 40;  // above the level's display, below the transition
}

tutorialPrimeiraFase::tutorialPrimeiraFase()
    : i18n(&Kovani::I18n::instance()),
      textos{Kovani::chave("TUTORIAL_1_1"), Kovani::chave("TUTORIAL_1_2"), Kovani::chave("TUTORIAL_1_3"),
             Kovani::chave("TUTORIAL_1_4")} {}

void tutorialPrimeiraFase::start() { mostraTexto(); }

void tutorialPrimeiraFase::nextTutorial() {
  if (tutorialAtual >= static_cast<int>(textos.size()) - 1) {
    if (pTutorial) pTutorial->setActive(false);
    return;
  }
  ++tutorialAtual;
  mostraTexto();
}

void tutorialPrimeiraFase::mostraTexto() {
  if (textoTutorial && i18n) textoTutorial->setText(i18n->translate(textos[static_cast<size_t>(tutorialAtual)], {}));
}

tutorialPrimeiraFase& adicionaTutorial(astro::Scene& scene) {
  using astro::ui::Layout;
  astro::GameObject& canvas = telas::criaCanvas(scene, "tutorialCanvas", kOrdemDoTutorial);
  // The arrows steer the astronaut here; Tab still reaches the button.
  canvas.getComponent<astro::Canvas>()->arrowsStartSelection = false;
  astro::Panel& painel = telas::criaPainel(canvas, "pTutorial", Layout::at({0.5f, 1.0f}, {0.0f, -150.0f}, {1180.0f, 300.0f}));
  auto& texto = astro::ui::createText(painel.gameObject(), "textoTutorial",
                                      Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-70.0f, 0.0f}, {-260.0f, -70.0f}},
                                      "", 34, astro::FontFace::Sans);
  texto.bestFit = true;
  texto.minFontSize = 18;
  auto& botao = telas::criaBotaoRedondo(painel.gameObject(), "nextTutorial",
                                        Layout::at({1.0f, 0.5f}, {-40.0f, 0.0f}, {130.0f, 136.0f}), "proximo");
  auto& tutorial = painel.gameObject().addComponent<tutorialPrimeiraFase>();
  tutorial.textoTutorial = &texto;
  tutorial.pTutorial = &painel.gameObject();
  botao.addHandler([&tutorial] { tutorial.nextTutorial(); });
  return tutorial;
}
