// Every screen at every window shape: at a tall phone, a small and a wide landscape, a 4 : 3, an
// ultrawide and a square window, every button and switch of every screen and panel lies inside the
// window and clicks and dips when pressed,
// with the interface text at its own size and larger; larger, every label lies inside the window
// too, is drawn larger where it has room and never smaller.
#include <fmt/format.h>

#include "common/acessibilidade.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualControls.h"
#include "scenes/percursoDasTelas.h"
#include "widgets/btnPadrao.h"

namespace {

using telas::teste::PercursoDasTelas;

constexpr glm::ivec2 kJanelas[] = {{720, 1280}, {800, 480}, {1280, 720}, {1024, 768}, {2560, 1080}, {1080, 1080}};

class telasEmTodaJanela : public PercursoDasTelas {
 protected:
  /// Names of the shown buttons and switches that stick out of the window, with their rectangles.
  std::vector<std::string> foraDaJanela() {
    const glm::vec2 janela = game.engine().viewSize();
    std::vector<std::string> fora;
    std::vector<astro::Component*> botoes;
    for (astro::Selectable* s : game.scene().findObjectsOfType<astro::Selectable>()) botoes.push_back(s);
    for (astro::VirtualButton* b : game.scene().findObjectsOfType<astro::VirtualButton>()) botoes.push_back(b);
    for (astro::Component* s : botoes) {
      if (!s->isActiveAndEnabled()) continue;
      auto* rt = s->gameObject().getComponent<astro::RectTransform>();
      // A button in a scrolling list shows through the list's window, which must fit itself; the
      // list brings each of its buttons into that window (listaRolavel's tests).
      if (auto* lista = s->gameObject().getComponentInParent<astro::RectMask>()) {
        rt = lista->gameObject().getComponent<astro::RectTransform>();
      }
      if (!rt) continue;
      const astro::Rect r = rt->worldRect();
      constexpr float kFolga = 0.5f;  // rounding of the layout
      if (r.x < -kFolga || r.y < -kFolga || r.x + r.width > janela.x + kFolga || r.y + r.height > janela.y + kFolga) {
        fora.push_back(
            fmt::format("{} at ({:.0f}, {:.0f}) {:.0f} x {:.0f}", s->gameObject().name, r.x, r.y, r.width, r.height));
      }
    }
    return fora;
  }
  /// With larger text: the shown labels outside the window, or drawn smaller than at their own
  /// size; counts the labels drawn larger.
  std::vector<std::string> textosRuins() {
    const glm::vec2 janela = game.engine().viewSize();
    std::vector<std::string> ruins;
    for (astro::Text* t : game.scene().findObjectsOfType<astro::Text>()) {
      if (!t->isActiveAndEnabled() || t->text().empty()) continue;
      auto* rt = t->gameObject().getComponent<astro::RectTransform>();
      if (!rt) continue;
      const astro::Rect caixa = rt->worldRect();
      astro::Rect r = caixa;
      if (auto* lista = t->gameObject().getComponentInParent<astro::RectMask>()) {
        r = lista->gameObject().getComponent<astro::RectTransform>()->worldRect();
      }
      constexpr float kFolga = 0.5f;
      if (r.x < -kFolga || r.y < -kFolga || r.x + r.width > janela.x + kFolga || r.y + r.height > janela.y + kFolga) {
        ruins.push_back(fmt::format("label {} outside at ({:.0f}, {:.0f})", t->gameObject().name, r.x, r.y));
      }
      const glm::vec2 tamanho(caixa.width, caixa.height);
      const int grande = t->drawnPixelSize(tamanho);
      astro::Text::setSizeScale(1.0f);
      const int proprio = t->drawnPixelSize(tamanho);
      astro::Text::setSizeScale(acessibilidade::kEscalaTextoGrande);
      if (grande < proprio) ruins.push_back(fmt::format("label {} drawn smaller", t->gameObject().name));
      ++rotulos;
      if (grande > proprio) ++maiores;
    }
    return ruins;
  }
  /// Shown buttons and switches that give no click and no press effect.
  std::vector<std::string> semRetorno() {
    std::vector<std::string> mudos;
    for (astro::Selectable* s : game.scene().findObjectsOfType<astro::Selectable>()) {
      if (s->isActiveAndEnabled() && !s->gameObject().getComponent<btnPadrao>()) mudos.push_back(s->gameObject().name);
    }
    return mudos;
  }
  void confere(const std::string& onde) {
    EXPECT_EQ(foraDaJanela(), std::vector<std::string>{}) << onde;
    EXPECT_EQ(semRetorno(), std::vector<std::string>{}) << onde << ": every button is seen and heard when pressed";
    if (textoGrande) {
      EXPECT_EQ(textosRuins(), std::vector<std::string>{}) << onde;
    }
  }
  bool textoGrande = false;
  int rotulos = 0, maiores = 0;
};

TEST_F(telasEmTodaJanela, everyButtonOfEveryScreenAndPanelLiesInsideTheWindow) {
  for (bool grande : {false, true}) {
    textoGrande = grande;
    ajustes().setInt(chaves::kTextoGrande, grande ? 1 : 0);
    acessibilidade::aplica();
    for (glm::ivec2 tamanho : kJanelas) {
      const std::string janela = fmt::format("{} x {}, {} text", tamanho.x, tamanho.y, grande ? "larger" : "normal");
      SCOPED_TRACE(janela);
      game.engine().setRenderTarget(nullptr, tamanho);

      percorre([this](const std::string& onde) { confere(onde); });
    }
  }
  // Most labels have room to grow.
  EXPECT_GT(maiores * 2, rotulos) << maiores << " of " << rotulos << " labels drawn larger";
  ajustes().setInt(chaves::kTextoGrande, 0);
  acessibilidade::aplica();
}

}  // namespace
