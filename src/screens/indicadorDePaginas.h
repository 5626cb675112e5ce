// The level selector's page turner for a mouse or a finger: a previous and a next arrow, and the
// page shown out of all ("2 / 3") between them. An arrow with no page that way is greyed out; with
// one page there is nothing to show. The keyboard and the gamepad turn pages by the selection.
#pragma once

#include "platform/engine/Behaviour.h"

namespace astro {
class Button;
class Text;
}  // namespace astro
class PageSwiper;

class indicadorDePaginas : public astro::Behaviour {
 public:
  /// The page holder the selector adds its PageSwiper to.
  astro::GameObject* levelHolder = nullptr;
  astro::Button* anterior = nullptr;
  astro::Button* proxima = nullptr;
  astro::Text* tPagina = nullptr;

  void update() override;
  void paginaAnterior();
  void proximaPagina();

 private:
  PageSwiper* swiper() const;
  int mostrada_ = -1, total_ = -1;
};
