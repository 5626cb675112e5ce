// The level selector's pages under the finger: the page holder follows a horizontal drag and, when
// the drag ends, snaps to the next or previous page or back to its own. The arrow keys and the
// gamepad turn pages too: the page follows the selected icon, and an arrow pressed at the last
// icon that way turns to the next page.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"
#include "platform/ui/PointerHandlers.h"

namespace astro {
class Selectable;
}

class PageSwiper : public astro::Behaviour, public astro::DragHandler, public astro::EndDragHandler {
 public:
  /// Share of the screen width a drag must cover to turn the page.
  float percentThreshold = 0.2f;
  /// Seconds of the snap.
  float easing = 0.5f;
  int totalPages = 1;

  /// Takes the holder's position as the resting place of the first page.
  void start() override;
  /// Keyboard and gamepad paging, and the pages kept one screen apart when the window changes.
  void update() override;
  void onDrag(const astro::UiPointer& pointer) override;
  void onEndDrag(const astro::UiPointer& pointer) override;

  /// Moves the holder from startpos to endpos (world positions) over seconds, eased.
  astro::Sequence SmoothMove(glm::vec3 startpos, glm::vec3 endpos, float seconds);

  int pagina() const { return currentPage; }
  /// Snaps to a page (1 to totalPages); the keyboard's way of turning pages.
  void vaiParaPagina(int pagina);

 private:
  float larguraDaTela() const;
  /// The page (from 1) that holds this object, or 0 when it is on none.
  int paginaDe(const astro::GameObject& objeto) const;
  void acompanhaLargura();

  glm::vec3 panelLocation{0.0f};
  int currentPage = 1;
  astro::Handle<astro::Selectable> selecionadoAntes;
  float larguraConhecida = 0.0f;
  glm::vec2 ancoraDaPrimeira{0.0f};  // the holder's anchored position while the first page shows
};
