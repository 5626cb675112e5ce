// The first level's tutorial banner.
#include "screens/tutorialPrimeiraFase.h"

#include <algorithm>
#include <cmath>

#include "common/tags.h"
#include "i18n/I18n.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "widgets/elementosDeTela.h"
#include "widgets/gerenteDaSelecao.h"

namespace {

using astro::ui::Layout;

constexpr int kOrdemDoTutorial = 40;  // above the level, below its display and panels
// The banner, just under the display's top row, so the astronaut and the ground ahead stay clear.
constexpr glm::vec2 kFaixa{1240.0f, 150.0f};
constexpr float kTopoDaFaixa = -168.0f;
constexpr float kMargemDaFaixa = 20.0f;         // from the window's sides, on a narrow screen
constexpr float kFaixaEstreitaMaisAlta = 1.5f;  // a narrow banner's height over the usual
constexpr float kIcone = 104.0f;
constexpr float kEsmaecida = 0.25f;               // the banner's opacity while the astronaut is behind it
constexpr float kRapidezDoEsmaecer = 8.0f;        // per second, towards the wanted opacity
constexpr glm::vec2 kMeioAstronauta{0.6f, 1.0f};  // half the astronaut's drawn size, world units

}  // namespace

tutorialPrimeiraFase::tutorialPrimeiraFase()
    : i18n(&Kovani::I18n::instance()),
      textos{Kovani::chave("TUTORIAL_1_1"), Kovani::chave("TUTORIAL_1_2"), Kovani::chave("TUTORIAL_1_3"),
             Kovani::chave("TUTORIAL_1_4")} {}

void tutorialPrimeiraFase::start() {
  mostraTexto();
  if (pTutorial) {
    for (astro::Graphic* g : pTutorial->getComponentsInChildren<astro::Graphic>(true)) {
      graficos_.emplace_back(astro::Handle<astro::Graphic>(g), g->color.w);
    }
  }
  startSequence(acompanhaAcoes());
}

void tutorialPrimeiraFase::nextTutorial() {
  if (tutorialAtual >= static_cast<int>(textos.size()) - 1) {
    terminado_ = true;
    if (pTutorial) pTutorial->setActive(false);
    return;
  }
  ++tutorialAtual;
  mostraTexto();
}

void tutorialPrimeiraFase::mostraTexto() {
  if (textoTutorial && i18n) textoTutorial->setText(i18n->translate(textos[static_cast<size_t>(tutorialAtual)], {}));
  for (size_t i = 0; i < acoes.size(); ++i) {
    if (acoes[i]) acoes[i]->setActive(static_cast<int>(i) == tutorialAtual);
  }
}

bool tutorialPrimeiraFase::acaoFeita(int indice) const {
  switch (indice) {
    case 0:
      return andando_ >= kTempoAndando;
    case 1:
      return pulos_ >= kPulos;
    case 2:
      return tiros_ >= 1;
    default:
      return false;
  }
}

astro::Sequence tutorialPrimeiraFase::acompanhaAcoes() {
  while (!terminado_) {
    const int indice = tutorialAtual;
    if (indice == static_cast<int>(textos.size()) - 1) {
      // The last text teaches no single control: it stays long enough to be read.
      co_await astro::seconds(kTempoDoUltimo);
    } else {
      co_await astro::until([this, indice] { return acaoFeita(indice) || tutorialAtual != indice; });
      if (tutorialAtual == indice) co_await astro::seconds(kEsperaAposAcao);
    }
    // A press of the button may have moved it on meanwhile; then the new text gets its own turn.
    if (tutorialAtual == indice && !terminado_) nextTutorial();
  }
}

bool tutorialPrimeiraFase::painelAberto() const {
  return painelModalAberto(scene());
}

void tutorialPrimeiraFase::update() {
  if (terminado_ || !pTutorial) return;
  const bool painel = painelAberto();
  if (painel != escondidoPorPainel_) {
    escondidoPorPainel_ = painel;
    pTutorial->setActive(!painel);
  }
  if (painel) return;
  const astro::Input& entrada = engine().input();
  using View = astro::Input::View;
  if (tutorialAtual == 0 && std::abs(entrada.getAxis("Horizontal", View::Virtual)) > 0.5f) andando_ += deltaTime();
  if (tutorialAtual == 1 && entrada.getButtonDown("Jump", View::Virtual)) ++pulos_;
  if (tutorialAtual == 2 && entrada.getButtonDown("Fire1", View::Virtual)) ++tiros_;
  esmaeceAtrasDoAstronauta();
}

void tutorialPrimeiraFase::esmaeceAtrasDoAstronauta() {
  bool atras = false;
  astro::GameObject* astronauta = scene().findWithTag(tags::kPlayer);
  astro::Camera* camera = astro::Camera::main(scene());
  auto* faixa = pTutorial->getComponent<astro::RectTransform>();
  if (astronauta && camera && faixa) {
    // Screen pixels y down from the camera, the banner's rectangle y up: compare in y up.
    const glm::vec3 p = astronauta->transform().position();
    const float altura = camera->viewSize().y;
    const glm::vec2 a = camera->worldToScreen(p + glm::vec3(-kMeioAstronauta.x, kMeioAstronauta.y, 0.0f));
    const glm::vec2 b = camera->worldToScreen(p + glm::vec3(kMeioAstronauta.x, -kMeioAstronauta.y, 0.0f));
    const astro::Rect r = faixa->worldRect();
    const float cima = altura - a.y, baixo = altura - b.y;
    atras = b.x > r.x && a.x < r.x + r.width && cima > r.y && baixo < r.y + r.height;
  }
  const float alvo = atras ? kEsmaecida : 1.0f;
  const float passo = 1.0f - std::exp(-kRapidezDoEsmaecer * engine().time().unscaledDeltaTime);
  transparencia_ += (alvo - transparencia_) * passo;
  for (auto& [grafico, alfa] : graficos_) {
    if (grafico) grafico->color.w = alfa * transparencia_;
  }
}

tutorialPrimeiraFase& adicionaTutorial(astro::Scene& scene) {
  astro::GameObject& canvas = telas::criaCanvasDaFase(scene, "tutorialCanvas", kOrdemDoTutorial);
  // The arrows steer the astronaut here; Enter and the gamepad reach the button by the selection.
  canvas.getComponent<astro::Canvas>()->arrowsStartSelection = false;
  // As wide as the canvas allows on a narrow (portrait) screen, and taller there for its lines.
  const float largura = canvas.getComponent<astro::Canvas>()->size().x;
  const glm::vec2 faixa = largura - 2.0f * kMargemDaFaixa >= kFaixa.x
                              ? kFaixa
                              : glm::vec2(largura - 2.0f * kMargemDaFaixa, kFaixa.y * kFaixaEstreitaMaisAlta);
  astro::Panel& painel = telas::criaPainel(canvas, "pTutorial", Layout::at({0.5f, 1.0f}, {0.0f, kTopoDaFaixa}, faixa));
  painel.sliceBorderOnScreen = 36.0f;

  // The controls each text teaches, at the banner's left: as they are on the on-screen controls.
  const std::vector<std::vector<const char*>> figuras = {{"ui/controle_esquerda", "ui/controle_direita"},
                                                         {"ui/controle_pulo"},
                                                         {"ui/controle_tiro"},
                                                         {"ui/estrelaHud/idle/0", "ui/btn_pause"}};
  auto& tutorial = canvas.addComponent<tutorialPrimeiraFase>();
  for (size_t i = 0; i < figuras.size(); ++i) {
    astro::GameObject& grupo = astro::ui::createRect(
        painel.gameObject(), "acaoTutorial" + std::to_string(i + 1),
        Layout{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {28.0f, 0.0f}, {2 * kIcone + 8.0f, 0.0f}});
    for (size_t k = 0; k < figuras[i].size(); ++k) {
      const float x = figuras[i].size() == 1 ? kIcone / 2 + 4.0f : kIcone / 2 + static_cast<float>(k) * (kIcone + 8.0f);
      auto& f = telas::criaFigura(grupo, "figura", Layout::at({0.0f, 0.5f}, {x - kIcone / 2, 0.0f}, glm::vec2(kIcone)),
                                  figuras[i][k]);
      f.preserveAspect = true;
    }
    tutorial.acoes[i] = &grupo;
  }
  auto& texto =
      astro::ui::createText(painel.gameObject(), "textoTutorial",
                            Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-10.0f, 0.0f}, {-540.0f, -36.0f}}, "", 30,
                            astro::FontFace::Sans);
  texto.bestFit = true;
  texto.minFontSize = telas::kMenorFonte;
  auto& botao = telas::criaBotaoRedondo(
      painel.gameObject(), "nextTutorial",
      Layout::at({1.0f, 0.5f}, {-28.0f, 0.0f}, {telas::larguraDoBotaoRedondo(112.0f), 112.0f}), "proximo");
  tutorial.textoTutorial = &texto;
  tutorial.pTutorial = &painel.gameObject();
  botao.addHandler([&tutorial] { tutorial.nextTutorial(); });
  marcaCamada(painel.gameObject(), &botao).modal = false;
  return tutorial;
}
