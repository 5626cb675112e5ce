// Building the screens' pictures, panels, buttons and switches.
#include "widgets/elementosDeTela.h"

#include <random>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "widgets/btnPadrao.h"

namespace telas {

namespace {

using astro::ui::Layout;

constexpr float kBordaDoPainel = 72.0f;  // pixels of "ui/painel" that never stretch
// The 72 art pixels of the border come out 72 * 0.6 = 43.2 canvas units wide, whatever the panel's
// size.
constexpr float kEscalaDaBorda = 0.6f;   // the border's share of its art size on screen
constexpr int kEstrelasDoCeu = 90;
// Changing the seed moves every star. One build draws the same sky each time, but standard
// libraries may turn the same seed into different positions.
constexpr unsigned kSementeDoCeu = 7;

}  // namespace

astro::GameObject& criaCanvas(astro::Scene& scene, std::string nome, int ordem) {
  astro::GameObject& canvas = astro::ui::createCanvas(scene, std::move(nome), kResolucaoDeReferencia, ordem);
  auto* c = canvas.getComponent<astro::Canvas>();
  c->scaleMode = astro::Canvas::ScaleMode::Expand;
  c->turnReference = true;
  // Comes last so that it works from the mode and turned reference set just above.
  c->refresh();
  return canvas;
}

astro::GameObject& criaCanvasDaFase(astro::Scene& scene, std::string nome, int ordem) {
  astro::GameObject& canvas = astro::ui::createCanvas(scene, std::move(nome), kResolucaoDeReferencia, ordem);
  auto* c = canvas.getComponent<astro::Canvas>();
  // Unlike criaCanvas, the width is not guaranteed: a 1440 x 1080 window gives a canvas of 1440 x
  // 1080 units here, but 1920 x 1440 there (scale 0.75).
  c->scaleMode = astro::Canvas::ScaleMode::ShortSide;
  c->refresh();
  return canvas;
}

astro::Image& criaFigura(astro::GameObject& pai, std::string nome, const Layout& layout, std::string_view frame,
                         bool recebePonteiro) {
  auto& figura = astro::ui::createImage(pai, std::move(nome), layout);
  figura.setAtlasFrame(kAtlasInterface, frame);
  figura.raycastTarget = recebePonteiro;
  return figura;
}

astro::Panel& criaPainel(astro::GameObject& pai, std::string nome, const Layout& layout) {
  auto& painel = astro::ui::createPanel(pai, std::move(nome), layout);
  painel.color = glm::vec4(1.0f);
  painel.setAtlasFrame(kAtlasInterface, "ui/painel");
  painel.sliceBorder = kBordaDoPainel;
  painel.sliceBorderOnScreen = kBordaDoPainel * kEscalaDaBorda;
  return painel;
}

astro::Button& criaBotaoRedondo(astro::GameObject& pai, std::string nome, const Layout& layout,
                                std::string_view icone) {
  astro::GameObject& o = astro::ui::createRect(pai, std::move(nome), layout);
  auto& figura = o.addComponent<astro::Image>();
  figura.setAtlasFrame(kAtlasInterface, "ui/btn_" + std::string(icone));
  auto& botao = o.addComponent<astro::Button>();
  // The picture sits on the button's own object, so the button tints the same image that shows its
  // icon.
  botao.setTargetGraphic(&figura);
  adicionaBtnPadrao(botao);
  return botao;
}

astro::Button& criaBotaoLargo(astro::GameObject& pai, std::string nome, const Layout& layout, std::string nomeDoTexto,
                              std::string texto) {
  astro::GameObject& o = astro::ui::createRect(pai, std::move(nome), layout);
  auto& figura = o.addComponent<astro::Image>();
  figura.setAtlasFrame(kAtlasInterface, "ui/botao");
  auto& botao = o.addComponent<astro::Button>();
  botao.setTargetGraphic(&figura);
  // Margin and font both follow layout.size.y, so the layout must carry the button's height there:
  // a height of 120 gives a margin of 21.6 and a font of 50 (50.4 cut to a whole number).
  auto& rotulo = criaTitulo(o, std::move(nomeDoTexto), Layout::stretch(layout.size.y * 0.18f), std::move(texto),
                            static_cast<int>(layout.size.y * 0.42f));
  // A long text shrinks from that font size, down to the kMenorFonte that criaTitulo sets.
  rotulo.bestFit = true;
  adicionaBtnPadrao(botao);
  return botao;
}

astro::Toggle& criaInterruptor(astro::GameObject& pai, std::string nome, const Layout& layout) {
  astro::GameObject& o = astro::ui::createRect(pai, std::move(nome), layout);
  auto& desligado = o.addComponent<astro::Image>();
  desligado.setAtlasFrame(kAtlasInterface, "ui/toggle_off");
  // The "on" picture is a child that covers the "off" one and takes no pointer (criaFigura's
  // default), so presses reach the switch's own image beneath it.
  auto& ligado = criaFigura(o, "Checkmark", Layout::stretch(), "ui/toggle_on");
  auto& interruptor = o.addComponent<astro::Toggle>();
  interruptor.setTargetGraphic(&desligado);
  interruptor.setCheckmark(&ligado.gameObject());
  adicionaBtnPadrao(interruptor);
  return interruptor;
}

astro::Text& criaTitulo(astro::GameObject& pai, std::string nome, const Layout& layout, std::string texto,
                        int tamanho) {
  astro::Text& t =
      astro::ui::createText(pai, std::move(nome), layout, std::move(texto), tamanho, astro::FontFace::TitleBold);
  t.minFontSize = kMenorFonte;
  return t;
}

void criaCeu(astro::GameObject& canvas) {
  // The frame is cleared to the night's deep blue; only stars are drawn over it. A full-width
  // fill or picture would be blended over the window every frame, at a cost beyond the rest of
  // the menu together.
  std::mt19937 sorteio(kSementeDoCeu);
  std::uniform_real_distribution<float> posicao(0.0f, 1.0f);
  std::uniform_real_distribution<float> brilho(0.35f, 1.0f);
  for (int i = 0; i < kEstrelasDoCeu; ++i) {
    // Each star takes three draws from the one generator: x, y, then brightness below. Adding,
    // dropping or reordering a draw changes the stars that follow.
    glm::vec2 p{posicao(sorteio), posicao(sorteio)};
    // Of the 90 stars, 10 are large (i = 0, 9, ... 81), 20 medium (the other multiples of 3) and
    // 60 small.
    float lado = i % 9 == 0 ? 5.0f : i % 3 == 0 ? 3.5f : 2.5f;
    // The random point is the anchor, a fraction of the canvas, so the stars spread over a canvas
    // of any shape.
    auto& estrela = astro::ui::createImage(canvas, "estrelaDoCeu", Layout::at(p, {0.0f, 0.0f}, {lado, lado}));
    estrela.color = glm::vec4(0.85f, 0.9f, 1.0f, brilho(sorteio));
    estrela.raycastTarget = false;
  }
}

}  // namespace telas
