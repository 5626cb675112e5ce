// Dragging, snapping and keyboard paging of the level selector's pages.
#include "screens/PageSwiper.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

// Turns pages by sliding the one holder that carries them all, with currentPage and panelLocation
// as the shared state. panelLocation is where the holder rests, not where it is mid-slide: drags
// are measured from it, and a page turn moves it to the target at once while SmoothMove catches up
// over the next frames. Each update handles a changed width first, then the selection and arrows.
// Until start has recorded a width, acompanhaLargura does nothing.
void PageSwiper::start() {
  panelLocation = transform().position();
  if (auto* rt = gameObject().getComponent<astro::RectTransform>()) {
    larguraConhecida = rt->size().x;
    ancoraDaPrimeira = rt->anchoredPosition();
  }
}

void PageSwiper::update() {
  acompanhaLargura();
  auto* ui = scene().findSystem<astro::UiSystem>();
  astro::Selectable* agora = ui ? ui->selected() : nullptr;
  const astro::Input& entrada = engine().input();
  if (agora && agora != selecionadoAntes.get()) {
    // The keyboard or gamepad moved to an icon: its page comes into view.
    const int pagina = paginaDe(agora->gameObject());
    if (pagina > 0 && pagina != currentPage) vaiParaPagina(pagina);
  } else if (entrada.navigationDown(astro::NavCommand::Right) && currentPage < totalPages) {
    vaiParaPagina(currentPage + 1);  // nothing further that way on this page
  } else if (entrada.navigationDown(astro::NavCommand::Left) && currentPage > 1) {
    vaiParaPagina(currentPage - 1);
  }
  // Only a change of selection pulls a page into view, so an icon left selected on another page
  // does not undo a drag.
  selecionadoAntes = agora;
}

void PageSwiper::onDrag(const astro::UiPointer& pointer) {
  const float difference = pointer.pressPosition.x - pointer.position.x;
  transform().setPosition(panelLocation - glm::vec3(difference, 0.0f, 0.0f));
}

void PageSwiper::onEndDrag(const astro::UiPointer& pointer) {
  const float largura = larguraDaTela();
  const float percentage = (pointer.pressPosition.x - pointer.position.x) / largura;
  // With a view 1000 wide, a press at 700 released at 450 gives 0.25, past the default 0.2, so the
  // next page comes. On the last page newLocation stays at panelLocation and the holder slides
  // back.
  if (std::abs(percentage) >= percentThreshold) {
    glm::vec3 newLocation = panelLocation;
    if (percentage > 0 && currentPage < totalPages) {
      ++currentPage;
      newLocation += glm::vec3(-largura, 0.0f, 0.0f);
    } else if (percentage < 0 && currentPage > 1) {
      --currentPage;
      newLocation += glm::vec3(largura, 0.0f, 0.0f);
    }
    startSequence(SmoothMove(transform().position(), newLocation, easing));
    panelLocation = newLocation;
  } else {
    startSequence(SmoothMove(transform().position(), panelLocation, easing));
  }
}

astro::Sequence PageSwiper::SmoothMove(glm::vec3 startpos, glm::vec3 endpos, float seconds) {
  float t = 0.0f;
  // The last pass has t above 1, clamped to 1, so the holder lands exactly on endpos. The curve
  // starts slowly: a quarter of the time covers about 0.16 of the way.
  do {
    t += deltaTime() / seconds;
    const float s = std::clamp(t, 0.0f, 1.0f);
    transform().setPosition(glm::mix(startpos, endpos, s * s * (3.0f - 2.0f * s)));
    co_await astro::nextFrame();
  } while (t <= 1.0f);
}

void PageSwiper::vaiParaPagina(int pagina) {
  pagina = std::clamp(pagina, 1, std::max(1, totalPages));
  // Uses the old currentPage, so it must come before the assignment below: from page 1 to 3 the
  // holder moves two widths left.
  const glm::vec3 newLocation =
      panelLocation + glm::vec3(larguraDaTela() * static_cast<float>(currentPage - pagina), 0.0f, 0.0f);
  currentPage = pagina;
  startSequence(SmoothMove(transform().position(), newLocation, easing));
  panelLocation = newLocation;
}

float PageSwiper::larguraDaTela() const {
  return static_cast<float>(std::max(1, engine().viewSize().x));
}

int PageSwiper::paginaDe(const astro::GameObject& objeto) const {
  // Climbs to the ancestor that is a direct child of the holder; t ends null for an object outside
  // it.
  const astro::Transform* t = &objeto.transform();
  while (t && t->parent() != &transform()) t = t->parent();
  if (!t) return 0;
  const auto& paginas = transform().children();
  auto onde = std::find(paginas.begin(), paginas.end(), t);
  return onde == paginas.end() ? 0 : static_cast<int>(onde - paginas.begin()) + 1;
}

void PageSwiper::acompanhaLargura() {
  auto* rt = gameObject().getComponent<astro::RectTransform>();
  if (!rt) return;
  const float largura = rt->size().x;
  if (larguraConhecida <= 0.0f || largura == larguraConhecida) return;
  // The window changed: the pages stay one holder apart and the page shown comes to rest in view.
  stopAllSequences();
  const auto& paginas = transform().children();
  for (size_t i = 0; i < paginas.size(); ++i) {
    const glm::vec3 local = paginas[i]->localPosition();
    paginas[i]->setLocalPosition({largura * static_cast<float>(i), local.y, local.z});
  }
  // Counted from the first page's anchor, not the current place, so an interrupted slide leaves no
  // offset: page 3 at width 800 rests 1600 to the left.
  rt->setAnchoredPosition(ancoraDaPrimeira - glm::vec2(largura * static_cast<float>(currentPage - 1), 0.0f));
  // Read after the anchor moves, so the next drag starts from the new resting place.
  panelLocation = transform().position();
  larguraConhecida = largura;
}
