// Default selections, panels taking and giving back the selection, and the selection's frame.
#include "widgets/gerenteDaSelecao.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "widgets/elementosDeTela.h"
#include "widgets/toquesVistos.h"

namespace {

constexpr int kOrdemDaMoldura = 960;      // over every screen and panel, under the transition
constexpr float kBordaDaArte = 80.0f;     // pixels of "ui/selecao" that never stretch
constexpr float kBordaNaTela = 60.0f;     // their width on screen, canvas units
constexpr float kFolgaDaMoldura = 16.0f;  // how far the frame stands outside the button, canvas units
constexpr float kPulsacao = 4.0f;         // radians per second of the frame's glow

bool mostrado(const astro::GameObject& o) {
  return o.activeInHierarchy() && !o.destroyed();
}

bool dentro(const astro::GameObject& o, const astro::GameObject& raiz) {
  for (const astro::Transform* t = &o.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &raiz) return true;
  }
  return false;
}

bool selecionavel(astro::Selectable* s) {
  return s && s->isInteractable();
}

std::vector<astro::Handle<camadaDeSelecao>>& registroDasCamadas() {
  static std::vector<astro::Handle<camadaDeSelecao>> camadas;
  return camadas;
}

}  // namespace

camadaDeSelecao::camadaDeSelecao() {
  static unsigned long feitas = 0;
  ordem_ = ++feitas;
  auto& camadas = registroDasCamadas();
  std::erase_if(camadas, [](const astro::Handle<camadaDeSelecao>& c) { return !c; });
  camadas.emplace_back(this);
}

const std::vector<astro::Handle<camadaDeSelecao>>& camadaDeSelecao::todas() {
  auto& camadas = registroDasCamadas();
  std::erase_if(camadas, [](const astro::Handle<camadaDeSelecao>& c) { return !c; });
  return camadas;
}

namespace {

// The shown layers of a scene.
template <class Fn>
void paraCadaCamadaMostrada(const astro::Scene& cena, Fn&& fn) {
  for (const auto& c : camadaDeSelecao::todas()) {
    if (c && &c->scene() == &cena && mostrado(c->gameObject())) fn(*c);
  }
}

}  // namespace

std::vector<camadaDeSelecao*> gerenteDaSelecao::camadasMostradas() const {
  struct Item {
    camadaDeSelecao* camada;
    int ordem;
    unsigned long posicao;
  };
  std::vector<Item> itens;
  paraCadaCamadaMostrada(scene(), [&](camadaDeSelecao& camada) {
    auto* canvas = camada.gameObject().getComponentInParent<astro::Canvas>();
    itens.push_back({&camada, canvas ? canvas->sortOrder : 0, camada.ordem()});
  });
  std::stable_sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) {
    return a.ordem != b.ordem ? a.ordem < b.ordem : a.posicao < b.posicao;
  });
  std::vector<camadaDeSelecao*> out;
  for (const Item& i : itens) out.push_back(i.camada);
  return out;
}

void gerenteDaSelecao::seleciona(astro::Selectable* s) {
  scene().system<astro::UiSystem>().setSelected(s);
}

void gerenteDaSelecao::selecionaNaCamada(camadaDeSelecao* camada) {
  auto& ui = scene().system<astro::UiSystem>();
  if (selecionavel(camada->primeiro.get())) {
    seleciona(camada->primeiro.get());
    return;
  }
  astro::Selectable* atual = ui.selected();
  if (selecionavel(atual) && dentro(atual->gameObject(), camada->gameObject())) return;
  std::vector<astro::Selectable*> ordem = ui.navigable();  // already confined to the layer
  seleciona(ordem.empty() ? nullptr : ordem.front());
}

void gerenteDaSelecao::lateUpdate() {
  auto& ui = scene().system<astro::UiSystem>();
  telas::notaToques(engine().input());
  const std::vector<camadaDeSelecao*> mostradas = camadasMostradas();
  camadaDeSelecao* topo = mostradas.empty() ? nullptr : mostradas.back();
  ui.setNavigationScope(topo ? &topo->gameObject() : nullptr);

  // Layers that closed give back what was selected when they opened: going down from the top,
  // the lowest of the closed ones gives back what was selected before any of them.
  auto aberta = [&](const Aberta& a) {
    return a.camada && std::find(mostradas.begin(), mostradas.end(), a.camada.get()) != mostradas.end();
  };
  bool fechouOTopo = false;
  astro::Handle<astro::Selectable> devolve;
  for (size_t i = abertas_.size(); i-- > 0 && !aberta(abertas_[i]);) {
    fechouOTopo = true;
    devolve = abertas_[i].voltaPara;
  }
  std::erase_if(abertas_, [&](const Aberta& a) { return !aberta(a); });
  if (fechouOTopo) {
    astro::Selectable* volta = devolve.get();
    const bool voltaCabe =
        selecionavel(volta) && (abertas_.empty() || dentro(volta->gameObject(), abertas_.back().camada->gameObject()));
    if (voltaCabe) {
      seleciona(volta);
    } else if (!abertas_.empty()) {
      selecionaNaCamada(abertas_.back().camada.get());
    } else {
      seleciona(padraoDaTela ? padraoDaTela() : nullptr);
    }
  }
  // Layers that opened take it, in the order they are stacked.
  for (camadaDeSelecao* c : mostradas) {
    auto ja = std::find_if(abertas_.begin(), abertas_.end(), [c](const Aberta& a) { return a.camada.get() == c; });
    if (ja != abertas_.end()) continue;
    // What it gives back is what was selected before it: a panel that chose its own button as it
    // opened (the settings panel, its language) has already moved the selection into itself.
    astro::Selectable* antes = ui.selected();
    if (antes && dentro(antes->gameObject(), c->gameObject())) antes = selecionadoAntes_.get();
    abertas_.push_back({astro::Handle<camadaDeSelecao>(c), astro::Handle<astro::Selectable>(antes)});
    if (c == topo) selecionaNaCamada(c);
  }
  if (!iniciado_) {
    iniciado_ = true;
    if (!topo && padraoDaTela) seleciona(padraoDaTela());
  }
  selecionadoAntes_ = ui.selected();
  posicionaMoldura();
}

void gerenteDaSelecao::posicionaMoldura() {
  if (!moldura) return;
  astro::Selectable* s = scene().system<astro::UiSystem>().selected();
  auto* alvo = s && s->isActiveAndEnabled() ? s->gameObject().getComponent<astro::RectTransform>() : nullptr;
  astro::GameObject& quadro = moldura->gameObject();
  if (!alvo) {
    if (quadro.activeSelf()) quadro.setActive(false);
    return;
  }
  if (!quadro.activeSelf()) quadro.setActive(true);
  s->colors.selected = s->colors.normal;  // the frame shows it; a tint would only muddy the art
  auto* canvas = quadro.getComponentInParent<astro::Canvas>();
  const float escala = canvas ? canvas->scaleFactor() : 1.0f;
  const astro::Rect r = alvo->worldRect();
  quadro.transform().setPosition({r.center(), 0.0f});
  const glm::vec2 tamanho = r.size() / escala + glm::vec2(2.0f * kFolgaDaMoldura);
  quadro.getComponent<astro::RectTransform>()->setSizeDelta(tamanho);
  // The corners keep their round shape; on a small button they shrink so the frame stays a ring.
  moldura->sliceBorderOnScreen = std::min(kBordaNaTela, std::min(tamanho.x, tamanho.y) * 0.3f);
  const float t = static_cast<float>(engine().time().unscaledTime);
  moldura->color.w = 0.8f + 0.2f * std::sin(t * kPulsacao);
}

gerenteDaSelecao& criaGerenteDaSelecao(astro::Scene& scene, std::function<astro::Selectable*()> padrao) {
  astro::GameObject& canvas = telas::criaCanvas(scene, "canvasDaSelecao", kOrdemDaMoldura);
  canvas.getComponent<astro::Canvas>()->blocksRaycasts = false;
  auto& gerente = canvas.addComponent<gerenteDaSelecao>();
  gerente.padraoDaTela = std::move(padrao);
  astro::Image& moldura =
      telas::criaFigura(canvas, "molduraDaSelecao", astro::ui::Layout::centered({0, 0}, {100, 100}), "ui/selecao");
  moldura.sliceBorder = kBordaDaArte;
  moldura.sliceBorderOnScreen = kBordaNaTela;
  moldura.gameObject().setActive(false);
  gerente.moldura = &moldura;
  return gerente;
}

bool painelModalAberto(const astro::Scene& scene) {
  bool aberto = false;
  paraCadaCamadaMostrada(scene, [&](camadaDeSelecao& camada) { aberto = aberto || camada.modal; });
  return aberto;
}

camadaDeSelecao& marcaCamada(astro::GameObject& painel, astro::Selectable* primeiro) {
  auto& camada = painel.addComponent<camadaDeSelecao>();
  if (primeiro) camada.primeiro = astro::Handle<astro::Selectable>(primeiro);
  return camada;
}
