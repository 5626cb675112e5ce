// The walk through every screen and panel that the window-shape tests share: the main menu (with
// each icon selected and named under the row) and its three panels, the level selector and its notice, the thanks
// screen, and level 1 in play (with the tutorial and the largest on-screen controls), paused, lost and won.
#pragma once

#include <functional>
#include <string>

#include "platform/content/Assets.h"
#include "platform/ui/Selectable.h"
#include "scenes/montaFase.h"
#include "screens/telasDeTeste.h"
#include "widgets/controlesNaTela.h"

namespace telas::teste {

class PercursoDasTelas : public TelaTest {
 protected:
  void abreFase() {
    game.engine().registerScene("Fase_1", [](astro::Scene& s) {
      std::string erro;
      ASSERT_TRUE(montaFase(s, astro::levelPath("Fase_1.tmj"), erro)) << erro;
    });
    abre("Fase_1");
  }

  /// Opens each screen and panel at the present window and language and calls confere on it.
  void percorre(const std::function<void(const std::string&)>& confere) {
    abre("MainMenu");
    confere("main menu");
    for (const char* icone : {"toggleConfig", "toggleNiveis", "conquistas", "ranking", "avaliar", "instagram",
                              "maisJogos", "openCreditos"}) {
      objeto(icone)->getComponent<astro::Selectable>()->select();
      game.stepFrames(1);
      ASSERT_NE(texto("tLegenda"), "") << icone << " selected names itself";
      confere(std::string("main menu, ") + icone + " selected and named");
    }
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
};

}  // namespace telas::teste
