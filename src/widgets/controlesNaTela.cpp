// The on-screen controls: building, showing, sizing and the pressed art.
#include "widgets/controlesNaTela.h"

#include <SDL.h>

#include <algorithm>

#include "common/chavesDosAjustes.h"
#include "common/controlesDoJogo.h"
#include "platform/base/Browser.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualControls.h"
#include "widgets/elementosDeTela.h"
#include "widgets/gerenteDaSelecao.h"
#include "widgets/toquesVistos.h"

namespace {

using astro::ui::Layout;

constexpr int kOrdem = 500;       // above the level's display and panels, under the advert
constexpr float kLado = 170.0f;   // a button's side at 100 %, canvas units (1080 on the short side)
constexpr float kMargem = 24.0f;  // from the window's edges
constexpr float kEspaco = 20.0f;  // between two buttons
constexpr float kColuna = 0.15f;  // the buttons keep to this share of the width on each side
astro::Settings& ajustes() {
  return astro::Settings::instance();
}

}  // namespace

namespace telas {

bool controlesLigados() {
  if (ajustes().hasKey(chaves::kControlesTela)) return ajustes().getInt(chaves::kControlesTela) == 1;
  // (A browser names its touch screen before the first touch; SDL learns of it at that touch.)
  return toqueVisto() || SDL_GetNumTouchDevices() > 0 || astro::web::touchScreen();
}

int tamanhoDosControles() {
  if (!ajustes().hasKey(chaves::kControlesTamanho)) return kTamanhoPadrao;
  return std::clamp(ajustes().getInt(chaves::kControlesTamanho), kTamanhoMinimo, kTamanhoMaximo);
}

int opacidadeDosControles() {
  if (!ajustes().hasKey(chaves::kControlesOpacidade)) return kOpacidadePadrao;
  return std::clamp(ajustes().getInt(chaves::kControlesOpacidade), kOpacidadeMinima, kOpacidadeMaxima);
}

ArranjoDosControles arranjaControles(float larguraDoCanvas, int tamanho) {
  const float coluna = larguraDoCanvas * kColuna;
  ArranjoDosControles a;
  a.lado = std::min(kLado * static_cast<float>(tamanho) / 100.0f, coluna - kMargem);
  a.lado = std::max(a.lado, 1.0f);
  a.deFora = {kMargem, kMargem};
  if (kMargem + 2.0f * a.lado + kEspaco <= coluna) {
    a.deDentro = {kMargem + a.lado + kEspaco, kMargem};  // side by side
  } else {
    // Too narrow for two abreast: the inner one steps up and in, as far as the column allows.
    a.deDentro = {std::max(kMargem, coluna - a.lado), kMargem + a.lado + kEspaco};
  }
  return a;
}

}  // namespace telas

void controlesNaTela::notaCliqueNoMundo() {
  // A mouse press on the level itself, not on any of its buttons, is a player with no keyboard
  // or gamepad trying to move: the controls come, as they do for a touch.
  auto* ui = scene().findSystem<astro::UiSystem>();
  if (!ui) return;
  for (const astro::PointerEvent& e : engine().input().pointerEvents()) {
    if (e.pointer == 0 && e.kind == astro::PointerEvent::Kind::Down && !ui->raycast(ui->pixelToWorld(e.pixel))) {
      telas::notaToqueVisto();
    }
  }
}

void controlesNaTela::aplica() {
  const bool quer = telas::controlesLigados() && !painelModalAberto(scene());
  if (controles) controles->forceShown(quer);
  if (astro::Transform* grupo = transform().find("virtualButtons")) {
    if (grupo->gameObject().activeSelf() != quer) grupo->gameObject().setActive(quer);
  }
  if (!quer) return;
  const int tamanho = telas::tamanhoDosControles();
  const float alfa = static_cast<float>(telas::opacidadeDosControles()) / 100.0f;
  const auto* rtCanvas = gameObject().getComponent<astro::RectTransform>();
  const float largura = rtCanvas ? rtCanvas->size().x : telas::kResolucaoDeReferencia.x;
  if (tamanho != tamanho_ || largura != largura_) {
    tamanho_ = tamanho;
    largura_ = largura;
    const telas::ArranjoDosControles a = telas::arranjaControles(largura, tamanho);
    // Left, right, fire, jump: the order they are built in; the ones on the right mirrored.
    const glm::vec2 posicoes[] = {a.deFora, a.deDentro, {-a.deDentro.x, a.deDentro.y}, {-a.deFora.x, a.deFora.y}};
    for (size_t i = 0; i < botoes.size(); ++i) {
      if (!botoes[i].botao) continue;
      auto* rt = botoes[i].botao->gameObject().getComponent<astro::RectTransform>();
      rt->setSizeDelta(glm::vec2(a.lado));
      rt->setAnchoredPosition(posicoes[i]);
    }
  }
  for (Botao& b : botoes) {
    if (!b.botao || !b.arte) continue;
    if (b.botao->held() != b.apertado) {
      b.apertado = b.botao->held();
      b.arte->setAtlasFrame(telas::kAtlasInterface, b.apertado ? b.quadro + "_pressionado" : b.quadro);
    }
    b.arte->color.w = alfa;
  }
}

controlesNaTela& criaControlesNaTela(astro::Scene& scene) {
  astro::GameObject& raiz = telas::criaCanvasDaFase(scene, "virtualControls", kOrdem);
  raiz.getComponent<astro::Canvas>()->arrowsStartSelection = false;
  astro::GameObject& grupo = astro::ui::createRect(raiz, "virtualButtons", Layout::stretch());
  // The art and corner of each on-screen button of the controls table (common/controlesDoJogo.h).
  struct Controle {
    const char* nome;
    const char* quadro;
    glm::vec2 canto;
  };
  const Controle lista[] = {{"virtualLeft", "ui/controle_esquerda", {0, 0}},
                            {"virtualRight", "ui/controle_direita", {0, 0}},
                            {"virtualFire", "ui/controle_tiro", {1, 0}},
                            {"virtualJump", "ui/controle_pulo", {1, 0}}};
  auto& controles = raiz.addComponent<astro::VirtualControls>();
  auto& comportamento = raiz.addComponent<controlesNaTela>();
  comportamento.controles = &controles;
  for (size_t i = 0; i < std::size(lista); ++i) {
    const Controle& c = lista[i];
    astro::GameObject& o = astro::ui::createRect(grupo, c.nome, Layout::at(c.canto, {0.0f, 0.0f}, glm::vec2(kLado)));
    astro::VirtualButton* botao = astro::VirtualControls::addButton(o, controles::tabela());
    // The art is a child: the button's own object keeps no picture for the platform to tint.
    astro::Image& arte = telas::criaFigura(o, "arte", Layout::stretch(), c.quadro, true);
    arte.preserveAspect = true;
    comportamento.botoes[i] = {botao, &arte, c.quadro, false};
  }
  return comportamento;
}
