// The scene "Fases": the sky, a canvas in screen pixels whose page holder is exactly one screen
// wide (the pages are swiped by the screen's width), the icon templates sized to the window, the
// title and back button, and the notice for an unreadable progress file.
#include <algorithm>
#include <cmath>
#include <string>

#include "flow/musicManager.h"
#include "flow/transitionManager.h"
#include "i18n/I18n.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/telas.h"
#include "screens/LevelSelector.h"
#include "screens/indicadorDePaginas.h"
#include "widgets/btnPadrao.h"
#include "widgets/elementosDeTela.h"
#include "widgets/gerenteDaSelecao.h"

namespace {

using astro::ui::Layout;

// Fraction of the shorter window side used as the icon's height, then held between the two limits
// below: the lower one takes over under a side of 200 pixels, the upper one above about 1167.
constexpr float kAlturaDoIcone = 0.24f;               // of the window's short side
constexpr float kProporcaoDoIcone = 232.0f / 240.0f;  // the art's width over its height
constexpr float kMenorIcone = 48.0f;                  // pixels
constexpr float kMaiorIcone = 280.0f;
constexpr float kSeta = 120.0f;  // the page arrows' side, canvas units

// Builds the template as a name and a function that fills in an object. The size is captured by
// copy because the function is kept in the selector and outlives this call. Fonts follow the
// icon's height: at 173 pixels the number asks for size 62 and the percentage for 19, both cut
// down to whole numbers. The two labels start empty.
astro::Prefab iconeDesbloqueado(glm::vec2 tamanho) {
  return {"btnDesbloqueado", [tamanho](astro::GameObject& o) {
            astro::ui::applyLayout(o.addComponent<astro::RectTransform>(), Layout::centered({0.0f, 0.0f}, tamanho));
            auto& figura = o.addComponent<astro::Image>();
            figura.setAtlasFrame(telas::kAtlasInterface, "ui/nivel_desbloqueado");
            auto& botao = o.addComponent<astro::Button>();
            botao.setTargetGraphic(&figura);
            auto& numero = telas::criaTitulo(o, "numero", Layout{{0.0f, 0.26f}, {1.0f, 0.96f}, {0.5f, 0.5f}, {}, {}},
                                             "", static_cast<int>(tamanho.y * 0.36f));
            numero.bestFit = true;
            auto& percentual =
                astro::ui::createText(o, "percentual", Layout{{0.26f, 0.09f}, {0.86f, 0.27f}, {0.5f, 0.5f}, {}, {}}, "",
                                      static_cast<int>(tamanho.y * 0.11f), astro::FontFace::SansBold);
            percentual.bestFit = true;
            adicionaBtnPadrao(botao);
          }};
}

// Same size as the unlocked icon, so both fit the same grid cell, but it has no Button. That keeps
// locked levels out of the search for the first selection in montaFases.
astro::Prefab iconeBloqueado(glm::vec2 tamanho) {
  return {"btnBloqueado", [tamanho](astro::GameObject& o) {
            astro::ui::applyLayout(o.addComponent<astro::RectTransform>(), Layout::centered({0.0f, 0.0f}, tamanho));
            o.addComponent<astro::Image>().setAtlasFrame(telas::kAtlasInterface, "ui/nivel_bloqueado");
          }};
}

// Builds the notice hidden and hands its panel and its text to the selector. The close button's
// handler keeps a reference to the selector, so the selector must live as long as the button does.
void criaAviso(astro::GameObject& canvas, LevelSelector& seletor) {
  auto& tela = astro::ui::createPanel(canvas, "panelProgressoIlegivel", Layout::stretch());
  tela.color = glm::vec4(0.0f, 0.0f, 0.05f, 0.7f);
  auto& quadro = telas::criaPainel(tela.gameObject(), "quadroAviso", Layout::centered({0.0f, 0.0f}, {1200.0f, 620.0f}));
  // Anchored to the whole frame, then shrunk and raised: 1200 - 140 = 1060 wide and 620 - 280 =
  // 340 high, moved up by 70 to leave the bottom of the frame to the button.
  auto& texto =
      astro::ui::createText(quadro.gameObject(), "tProgressoIlegivel",
                            Layout{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 70.0f}, {-140.0f, -280.0f}}, "", 34,
                            astro::FontFace::Sans);
  texto.bestFit = true;
  telas::criaBotaoLargo(quadro.gameObject(), "fechaAvisoProgresso",
                        Layout::at({0.5f, 0.0f}, {0.0f, 60.0f}, {400.0f, 128.0f}), "tFechaAviso", "OK")
      .addHandler([&seletor] { seletor.fechaAvisoProgresso(); });
  seletor.panelProgressoIlegivel = &tela.gameObject();
  marcaCamada(tela.gameObject());
  seletor.tProgressoIlegivel = &texto;
  tela.gameObject().setActive(false);
}

// Attaches no action of its own; the caller adds the page turn to the button returned.
astro::Button& criaSeta(astro::GameObject& pai, std::string nome, float x, const char* quadro) {
  astro::GameObject& o = astro::ui::createRect(pai, std::move(nome), Layout::centered({x, 0.0f}, glm::vec2(kSeta)));
  auto& figura = o.addComponent<astro::Image>();
  figura.setAtlasFrame(telas::kAtlasInterface, quadro);
  // The rectangle is square, so art of another shape would be stretched without this.
  figura.preserveAspect = true;
  auto& botao = o.addComponent<astro::Button>();
  botao.setTargetGraphic(&figura);
  // For a mouse or a finger: the keyboard and the gamepad turn pages from the icons themselves.
  botao.navigation = astro::Selectable::Navigation::None;
  adicionaBtnPadrao(botao);
  return botao;
}

// Under the pages: the previous and next arrows and the page shown out of all.
void criaSetasDasPaginas(astro::Scene& scene, astro::GameObject& interface, astro::GameObject& holder) {
  // Centred at 7.5% of the height, the middle of the 15% that the page holder leaves free at the
  // bottom. The arrows cover 190 to 310 units either side of the centre and the label reaches 170,
  // which leaves a gap of 20 between them.
  astro::GameObject& faixa = astro::ui::createRect(
      interface, "paginacao", {{0.5f, 0.075f}, {0.5f, 0.075f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, kSeta}});
  auto& indicador = scene.createObject("indicadorDePaginas").addComponent<indicadorDePaginas>();
  indicador.levelHolder = &holder;
  indicador.anterior = &criaSeta(faixa, "paginaAnterior", -250.0f, "ui/controle_esquerda");
  indicador.proxima = &criaSeta(faixa, "proximaPagina", 250.0f, "ui/controle_direita");
  // The handlers are added through the pointers stored just above, so those assignments must come
  // first.
  indicador.anterior->addHandler([&indicador] { indicador.paginaAnterior(); });
  indicador.proxima->addHandler([&indicador] { indicador.proximaPagina(); });
  indicador.tPagina = &telas::criaTitulo(faixa, "tPagina", Layout::centered({0.0f, 0.0f}, {340.0f, kSeta}), "", 56);
}

}  // namespace

// The selector is created first because the handlers below capture it. Its fields are filled in
// afterwards, so nothing it does while being added may depend on them.
void montaFases(astro::Scene& scene) {
  garanteMusicManager(scene);
  auto& seletor = scene.createObject("LevelSelector").addComponent<LevelSelector>();

  telas::criaCeu(telas::criaCanvas(scene, "fundoCanvas", -10));

  // One canvas unit is one pixel of the window, whatever its size.
  astro::GameObject& paginas = astro::ui::createCanvas(scene, "thisCanvas");
  auto* canvas = paginas.getComponent<astro::Canvas>();
  canvas->scaleMode = astro::Canvas::ScaleMode::ConstantPixelSize;
  canvas->constantScale = 1.0f;
  // Must follow the two scale settings, which it is there to apply.
  canvas->refresh();
  // The zero size adds nothing to the anchors, so the width is the window's own and the height is
  // 62% of it, between the arrows and the title.
  astro::GameObject& holder = astro::ui::createRect(
      paginas, "levelHolder", {{0.0f, 0.15f}, {1.0f, 0.77f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
  holder.addComponent<astro::Image>().color = glm::vec4(0.0f);  // takes the drags between icons

  const glm::ivec2 janela = scene.engine().viewSize();
  // Using the shorter side gives a window and its rotated form the same icons.
  const float ladoCurto = static_cast<float>(std::min(janela.x, janela.y));
  // For a 1280 x 720 window, 720 * 0.24 = 172.8 becomes 173, and the width below becomes 167.
  // Whole pixels are kept throughout.
  const float alto = std::round(std::clamp(ladoCurto * kAlturaDoIcone, kMenorIcone, kMaiorIcone));
  const glm::vec2 icone{std::round(alto * kProporcaoDoIcone), alto};
  seletor.levelHolder = &holder;
  seletor.thisCanvas = &paginas;
  // The size is fixed here; resizing the window later does not change these templates.
  seletor.btnDesbloqueado = iconeDesbloqueado(icone);
  seletor.btnBloqueado = iconeBloqueado(icone);
  // With icons of 167 x 173 the gaps are 58 across and 26 down.
  seletor.iconSpacing = glm::round(icone * glm::vec2(0.35f, 0.15f));
  // Half a gap at a page's edge, 29 here, so the margins of two neighbouring pages add up to one
  // normal gap.
  seletor.margemDaPagina = std::round(seletor.iconSpacing.x / 2.0f);

  astro::GameObject& interface = telas::criaCanvas(scene, "interfaceCanvas", 5);
  auto& faixa =
      telas::criaFigura(interface, "faixa", Layout::at({0.5f, 1.0f}, {0.0f, -40.0f}, {720.0f, 170.0f}), "ui/faixa");
  seletor.titulo =
      &telas::criaTitulo(faixa.gameObject(), "titulo", Layout::stretch(34.0f), Kovani::chave("SELECIONE A FASE"), 46);
  telas::criaBotaoRedondo(interface, "voltar", Layout::at({0.0f, 1.0f}, {40.0f, -40.0f}, {130.0f, 136.0f}), "voltar")
      .addHandler([&seletor] { seletor.voltar(); });
  criaSetasDasPaginas(scene, interface, holder);
  criaAviso(interface, seletor);
  // The selection starts on the furthest level reached, so Enter carries on where the player was.
  criaGerenteDaSelecao(scene, [&holder]() -> astro::Selectable* {
    astro::Selectable* ultimo = nullptr;
    // Runs when the callback is called, since the holder has no icons yet at this point. The last
    // usable button wins, so the icons must stand in the holder in level order. With none usable
    // the result is null.
    for (astro::Button* b : holder.getComponentsInChildren<astro::Button>()) {
      if (b->isInteractable()) ultimo = b;
    }
    return ultimo;
  });
  seletor.transition = &criaTransicao(scene);
}
