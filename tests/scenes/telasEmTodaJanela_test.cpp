// Every screen at every window shape: at a tall phone, a small and a wide landscape, an ultrawide
// and a square window, every button and switch of every screen and panel lies inside the window,
// with the interface text at its own size and larger; larger, every label lies inside the window
// too, is drawn larger where it has room and never smaller.
#include <fmt/format.h>

#include "common/acessibilidade.h"
#include "platform/content/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualControls.h"
#include "scenes/montaFase.h"
#include "screens/telasDeTeste.h"
#include "widgets/controlesNaTela.h"

namespace {

using telas::teste::TelaTest;

constexpr glm::ivec2 kJanelas[] = {{720, 1280}, {800, 480}, {1280, 720}, {2560, 1080}, {1080, 1080}};

class telasEmTodaJanela : public TelaTest {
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
  void confere(const std::string& onde) {
    EXPECT_EQ(foraDaJanela(), std::vector<std::string>{}) << onde;
    if (textoGrande) {
      EXPECT_EQ(textosRuins(), std::vector<std::string>{}) << onde;
    }
  }
  bool textoGrande = false;
  int rotulos = 0, maiores = 0;
  void abreFase() {
    game.engine().registerScene("Fase_1", [](astro::Scene& s) {
      std::string erro;
      ASSERT_TRUE(montaFase(s, astro::levelPath("Fase_1.tmj"), erro)) << erro;
    });
    abre("Fase_1");
  }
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

      abre("MainMenu");
      confere("main menu");
      for (const char* painel : {"toggleConfig", "toggleNiveis", "openCreditos"}) {
        abre("MainMenu");
        ASSERT_TRUE(clica(painel));
        game.stepSeconds(1.0);
        confere(std::string("main menu, panel of ") + painel);
      }

      gravaFases({{1, 3, 3, 1}, {2, 3, 1, 1}, {3, 3, 0, 1}});
      abre("Fases");
      confere("level selector");
      gravaArquivoTruncado();
      abre("Fases");
      ASSERT_TRUE(visivel("panelProgressoIlegivel"));
      confere("level selector, the notice of an unreadable progress file");

      abre("Thanks");
      confere("thanks screen");

      abreFase();
      ajustes().setInt("controlesTela", 1);
      ajustes().setInt("controlesTamanho", telas::kTamanhoMaximo);
      game.stepFrames(1);
      confere("level 1, with the tutorial and the largest on-screen controls");
      game.key("Escape");
      game.stepFrames(2);
      confere("level 1, paused");
      for (const char* painel : {"panelGameOver", "panelWin"}) {
        objeto("panelPause")->setActive(false);
        objeto(painel)->setActive(true);
        game.stepFrames(1);
        confere(std::string("level 1, ") + painel);
        objeto(painel)->setActive(false);
      }
      game.setTimeScale(1.0f);  // the next screen is loaded directly, not by leaving the level
    }
  }
  // Most labels have room to grow.
  EXPECT_GT(maiores * 2, rotulos) << maiores << " of " << rotulos << " labels drawn larger";
  ajustes().setInt(chaves::kTextoGrande, 0);
  acessibilidade::aplica();
}

}  // namespace
