// The advert's countdown screen.
#include "level/telaAnuncio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "i18n/I18n.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Adverts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "widgets/elementosDeTela.h"

namespace {
constexpr int kOrdemDoAnuncio = 900;  // over the level and its controls, under the transition
}

// criaTelaAnuncio builds the title blank; its translated text is set here.
void telaAnuncio::start() {
  if (tAnuncio) tAnuncio->setText(Kovani::I18n::instance().translate("ANÚNCIO", {}));
}

// Polls the advert service and matches the panel to it, so an advert that runs out or is closed
// hides the panel at the next update. The component sits on the canvas and not on the panel: an
// inactive panel therefore does not stop the polling that must show it again.
void telaAnuncio::update() {
  const astro::adverts::Showing agora = astro::adverts::showing();
  if (anuncio && anuncio->activeSelf() != agora.active) anuncio->setActive(agora.active);
  if (agora.active && segundos) {
    // Rounds up, so 0.2 seconds left still reads 1 and 0 appears only when the time is over. The
    // lower bound makes a remainder of -1.5 read 0 and not -1.
    segundos->setText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, agora.secondsLeft)))));
  }
}

// Only tells the service; the panel itself is hidden by update.
void telaAnuncio::fecharAnuncio() {
  astro::adverts::closeShowing();
}

telaAnuncio& criaTelaAnuncio(astro::Scene& scene) {
  using astro::ui::Layout;
  astro::GameObject& canvas = telas::criaCanvas(scene, "telaAnuncio", kOrdemDoAnuncio);
  telaAnuncio& tela = canvas.addComponent<telaAnuncio>();
  astro::Panel& painel = astro::ui::createPanel(canvas, "anuncio", Layout::stretch());
  painel.color = glm::vec4(0.02f, 0.02f, 0.06f, 0.97f);
  astro::Text& titulo =
      telas::criaTitulo(painel.gameObject(), "tAnuncio", Layout::centered({0.0f, 160.0f}, {900.0f, 120.0f}), "", 72);
  astro::Text& conta =
      telas::criaTitulo(painel.gameObject(), "segundos", Layout::centered({0.0f, -40.0f}, {400.0f, 220.0f}), "", 180);
  astro::Button& fechar = telas::criaBotaoRedondo(
      painel.gameObject(), "fecharAnuncio", Layout::at({1.0f, 1.0f}, {-40.0f, -40.0f}, {130.0f, 136.0f}), "fechar");
  // The handler holds a reference to the component, so the button must not outlive it. Both belong
  // to the same canvas.
  fechar.addHandler([&tela] { tela.fecharAnuncio(); });
  tela.anuncio = painel.gameObject().handle();
  tela.tAnuncio = &titulo;
  tela.segundos = &conta;
  painel.gameObject().setActive(false);
  return tela;
}
