// Scrolling a list of rows: dragging, following the selection, the position bar.
#include "widgets/listaRolavel.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace {

using astro::ui::Layout;

// Width is shared by the layout in criaListaRolavel and the resize in posicionaBarra, which sets
// both sides of the size and so has to repeat it.
constexpr float kLarguraDaBarra = 10.0f;  // canvas units
constexpr glm::vec4 kCorDaBarra{0.62f, 0.68f, 1.0f, 0.55f};

// Climbs the parent chain from o, so raiz counts as inside itself, and an object in another panel
// runs out of parents and gives false.
bool dentro(const astro::GameObject& o, const astro::GameObject& raiz) {
  for (const astro::Transform* t = &o.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &raiz) return true;
  }
  return false;
}

}  // namespace

// Screen pixels per canvas unit. Pointer positions and world rectangles are divided by it before
// they reach rolaPara, which works in canvas units.
float listaRolavel::escala() const {
  auto* canvas = gameObject().getComponentInParent<astro::Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

astro::GameObject& listaRolavel::adicionaLinha(std::string nome, float altura) {
  // The gap goes only between rows: with espaco 8, rows of 50 and 30 start at 0 and 58 and leave
  // altura_ at 88.
  const float topo = altura_ > 0 ? altura_ + espaco : 0.0f;
  astro::GameObject& linha = astro::ui::createRect(
      *conteudo, std::move(nome), Layout{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -topo}, {0.0f, altura}});
  altura_ = topo + altura;
  conteudo->getComponent<astro::RectTransform>()->setSizeDelta({0.0f, altura_});
  return linha;
}

float listaRolavel::rolagemMaxima() const {
  auto* janela = gameObject().getComponent<astro::RectTransform>();
  const float visivel = janela ? janela->size().y : 0.0f;
  // Rows of 500 in a window of 300 scroll by 200 at most; rows that fit give 0, never a negative
  // range.
  return std::max(0.0f, altura_ - visivel);
}

void listaRolavel::rolaPara(float y) {
  // The one place that writes rolagem_, so dragging, following and the arrows all stay between 0
  // and the maximum.
  rolagem_ = std::clamp(y, 0.0f, rolagemMaxima());
  if (conteudo) conteudo->getComponent<astro::RectTransform>()->setAnchoredPosition({0.0f, rolagem_});
}

void listaRolavel::onBeginDrag(const astro::UiPointer&) {
  // onDrag measures from this offset and the press position rather than adding up small moves, so
  // a finger that went past the end must come back the same way before the rows move again.
  rolagemNoInicio_ = rolagem_;
}

void listaRolavel::onDrag(const astro::UiPointer& p) {
  // Pointers are in screen pixels, y up: dragging up shows the rows further down.
  rolaPara(rolagemNoInicio_ + (p.position.y - p.pressPosition.y) / escala());
}

void listaRolavel::seguirSelecao() {
  auto* ui = scene().findSystem<astro::UiSystem>();
  astro::Selectable* s = ui ? ui->selected() : nullptr;
  if (!s || !conteudo || !s->isActiveAndEnabled() || !dentro(s->gameObject(), *conteudo)) return;
  auto* alvo = s->gameObject().getComponent<astro::RectTransform>();
  auto* janela = gameObject().getComponent<astro::RectTransform>();
  if (!alvo || !janela) return;
  const astro::Rect a = alvo->worldRect(), j = janela->worldRect();
  // World rectangles are in pixels, so the margin is scaled up to match them and the distance
  // found is scaled back down for rolaPara.
  const float margem = margemDaSelecao * escala();
  // With y up, y + height is the top edge. At scale 2 and margin 12 the limit lies 24 pixels under
  // the window's top; a row 30 pixels above that limit scrolls the list back by 15 units.
  if (a.y + a.height > j.y + j.height - margem) {
    rolaPara(rolagem_ - (a.y + a.height - (j.y + j.height - margem)) / escala());
  } else if (a.y < j.y + margem) {
    rolaPara(rolagem_ + (j.y + margem - a.y) / escala());
  }
}

void listaRolavel::rolaComSetas() {
  if (passoDasSetas <= 0) return;
  const astro::Input& entrada = engine().input();
  // Runs after seguirSelecao, so a step that pushes a selected row out of view is pulled back on
  // the next update.
  if (entrada.navigationDown(astro::NavCommand::Down)) rolaPara(rolagem_ + passoDasSetas);
  if (entrada.navigationDown(astro::NavCommand::Up)) rolaPara(rolagem_ - passoDasSetas);
}

void listaRolavel::posicionaBarra() {
  if (!barra) return;
  auto* janela = gameObject().getComponent<astro::RectTransform>();
  const float visivel = janela ? janela->size().y : 0.0f;
  // The half unit keeps the bar hidden for tiny rounding differences, and also keeps the division
  // by rolagemMaxima below away from zero.
  const bool rola = rolagemMaxima() > 0.5f && altura_ > 0;
  if (barra->gameObject().activeSelf() != rola) barra->gameObject().setActive(rola);
  if (!rola) return;
  // The bar covers the share of the rows in view: a window of 300 over rows of 600 gives a bar of
  // 150 with 150 left to travel, so at scroll 150 of 300 it sits 75 down. The floor of 40 keeps it
  // visible on very long lists.
  const float comprimento = std::max(40.0f, visivel * visivel / altura_);
  const float percurso = visivel - comprimento;
  auto* rt = barra->gameObject().getComponent<astro::RectTransform>();
  rt->setSizeDelta({kLarguraDaBarra, comprimento});
  rt->setAnchoredPosition({0.0f, -percurso * rolagem_ / rolagemMaxima()});
}

void listaRolavel::lateUpdate() {
  // Clamping comes first so that following and the arrows start from a valid offset; the bar comes
  // last so that it shows the offset they settled on.
  rolaPara(rolagem_);  // the window may have changed size
  seguirSelecao();
  rolaComSetas();
  posicionaBarra();
}

listaRolavel& criaListaRolavel(astro::GameObject& pai, std::string nome, const Layout& layout) {
  astro::GameObject& janela = astro::ui::createRect(pai, std::move(nome), layout);
  janela.addComponent<astro::RectMask>();
  auto& fundo = janela.addComponent<astro::Image>();
  fundo.color = glm::vec4(0.0f);  // takes the drags between the rows
  auto& lista = janela.addComponent<listaRolavel>();
  // Anchored and pivoted at the top with no height; adicionaLinha makes it grow downwards, and
  // rolaPara moves it up from offset 0.
  lista.conteudo = &astro::ui::createRect(janela, "conteudo",
                                          Layout{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}});
  // The bar is the window's own child, outside the rows, so it stays put as they scroll.
  auto& barra =
      astro::ui::createImage(janela, "barraDeRolagem",
                             Layout{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {kLarguraDaBarra, 100.0f}});
  barra.color = kCorDaBarra;
  // The bar lies over the rows, so it must not catch the pointer meant for them or for the window.
  barra.raycastTarget = false;
  // Hidden until posicionaBarra finds that there is something to scroll.
  barra.gameObject().setActive(false);
  lista.barra = &barra;
  return lista;
}
