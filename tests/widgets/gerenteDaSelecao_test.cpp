// The selection of the menus: a default on every screen, panels taking it and giving it back,
// the arrows kept inside an open panel, and the frame drawn around the selected button.
#include "widgets/gerenteDaSelecao.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "screens/telasDeTeste.h"

namespace {

using telas::teste::TelaTest;

class gerenteDaSelecaoTest : public TelaTest {
 protected:
  std::string selecionado() {
    astro::Selectable* s = game.scene().system<astro::UiSystem>().selected();
    return s ? s->gameObject().name : "(none)";
  }
  void tecla(const char* nome, int quadros = 2) {
    game.key(nome);
    game.stepFrames(quadros);
  }
};

TEST_F(gerenteDaSelecaoTest, everyScreenStartsWithItsButtonSelected) {
  abre("MainMenu");
  EXPECT_EQ(selecionado(), "btnJogar");
  abre("Thanks");
  EXPECT_EQ(selecionado(), "voltar");
  gravaFases({{1, 3, 3, 1}, {2, 3, 1, 1}, {3, 3, 0, 1}});
  abre("Fases");
  EXPECT_EQ(selecionado(), "Level 3") << "the furthest level reached";
}

TEST_F(gerenteDaSelecaoTest, aPanelTakesTheSelectionKeepsTheArrowsAndGivesItBackWhenItCloses) {
  abre("MainMenu");
  auto* frame = objeto("molduraDaSelecao");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->activeInHierarchy());
  auto* jogar = objeto("btnJogar");
  EXPECT_NEAR(glm::distance(frame->getComponent<astro::RectTransform>()->worldRect().center(),
                            jogar->getComponent<astro::RectTransform>()->worldRect().center()),
              0.0f, 0.5f)
      << "the frame sits on the selected button";

  // Down to the round buttons, then to the credits (the last), which opens its panel.
  tecla("Down");
  EXPECT_EQ(selecionado(), "ranking") << "the nearest below the play button";
  for (int i = 0; i < 8; ++i) tecla("Right");
  EXPECT_EQ(selecionado(), "openCreditos");
  tecla("Return");
  EXPECT_TRUE(visivel("panelCreditos"));
  EXPECT_EQ(selecionado(), "closeCreditos");
  for (const char* seta : {"Left", "Down", "Up", "Right"}) {
    tecla(seta);
    EXPECT_EQ(selecionado(), "closeCreditos") << seta << ": nothing behind the panel is reached";
  }
  tecla("Escape");
  EXPECT_FALSE(visivel("panelCreditos"));
  EXPECT_EQ(selecionado(), "openCreditos");

  // The settings panel selects the stored language as it opens; closing gives back the gear.
  for (int i = 0; i < 8; ++i) tecla("Left");
  EXPECT_EQ(selecionado(), "toggleConfig");
  tecla("Return", 40);
  EXPECT_EQ(selecionado(), "btnLangEN");
  tecla("Escape", 40);
  EXPECT_FALSE(visivel("telaConfig"));
  EXPECT_EQ(selecionado(), "toggleConfig");
}

}  // namespace
