// Turning the selector's pages by its arrows, and telling which page shows.
#include "screens/indicadorDePaginas.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/PageSwiper.h"

// Looks the component up on every call, so a PageSwiper added to levelHolder later is still found;
// null until then.
PageSwiper* indicadorDePaginas::swiper() const {
  return levelHolder ? levelHolder->getComponent<PageSwiper>() : nullptr;
}

void indicadorDePaginas::update() {
  const PageSwiper* s = swiper();
  const int pagina = s ? s->pagina() : 1, total = s ? s->totalPages : 1;
  // Both remembered values start at -1, so even without a PageSwiper the first update gets past
  // this check, and 1 of 1 hides the arrows and empties the text.
  if (pagina == mostrada_ && total == total_) return;
  mostrada_ = pagina;
  total_ = total;
  const bool varias = total > 1;
  for (astro::Button* b : {anterior, proxima}) {
    if (b && b->gameObject().activeSelf() != varias) b->gameObject().setActive(varias);
  }
  // On page 1 of 3 only the next arrow answers, on page 3 only the previous one.
  if (anterior) anterior->setInteractable(pagina > 1);
  if (proxima) proxima->setInteractable(pagina < total);
  if (tPagina) tPagina->setText(varias ? std::to_string(pagina) + " / " + std::to_string(total) : std::string());
}

void indicadorDePaginas::paginaAnterior() {
  if (PageSwiper* s = swiper()) s->vaiParaPagina(s->pagina() - 1);
}

void indicadorDePaginas::proximaPagina() {
  if (PageSwiper* s = swiper()) s->vaiParaPagina(s->pagina() + 1);
}
