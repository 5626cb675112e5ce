// The settings panel's rows for the on-screen controls, and the panel's list scrolling to follow
// the keyboard down to its last row.
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"
#include "telasDeTeste.h"
#include "widgets/controlesNaTela.h"
#include "widgets/listaRolavel.h"

namespace {

using telas::teste::TelaTest;

class ajustesDosControlesTest : public TelaTest {
 protected:
  void abreAjustes() {
    abre("MainMenu");
    ASSERT_TRUE(clica("toggleConfig"));
    game.stepSeconds(1.0);
  }
};

TEST_F(ajustesDosControlesTest, theRowsStoreTheChoiceAtOnceWithinTheirRanges) {
  abreAjustes();
  EXPECT_EQ(texto("tValorTamanho"), "100%");
  EXPECT_EQ(texto("tValorOpacidade"), "70%");
  EXPECT_FALSE(ajustes().hasKey("controlesTela")) << "opening the panel stores no choice";
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(clica("aumentaTamanhoControles"));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(clica("diminuiOpacidadeControles"));
  EXPECT_EQ(ajustes().getInt("controlesTamanho"), telas::kTamanhoMaximo);
  EXPECT_EQ(ajustes().getInt("controlesOpacidade"), telas::kOpacidadeMinima);
  EXPECT_EQ(texto("tValorTamanho"), "160%");
  EXPECT_EQ(texto("tValorOpacidade"), "20%");
  ASSERT_TRUE(clica("toControles"));
  EXPECT_EQ(ajustes().getInt("controlesTela"), 1);
  EXPECT_TRUE(telas::controlesLigados());
  ASSERT_TRUE(clica("toControles"));
  EXPECT_EQ(ajustes().getInt("controlesTela"), 0);
}

TEST_F(ajustesDosControlesTest, theKeyboardWalksDownTheListWhichScrollsToKeepTheSelectionInView) {
  abreAjustes();
  auto& ui = game.scene().system<astro::UiSystem>();
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_EQ(ui.selected()->gameObject().name, "btnLangEN") << "the stored language, as the panel opens";
  auto* lista = objeto("listaDeAjustes")->getComponent<listaRolavel>();
  EXPECT_EQ(lista->rolagem(), 0.0f);
  for (int i = 0; i < 8; ++i) {
    game.key("Down");
    game.stepFrames(2);
  }
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_EQ(ui.selected()->gameObject().name.find("OpacidadeControles") != std::string::npos, true)
      << ui.selected()->gameObject().name;
  EXPECT_GT(lista->rolagem(), 0.0f);
  const astro::Rect janela = objeto("listaDeAjustes")->getComponent<astro::RectTransform>()->worldRect();
  const astro::Rect botao = ui.selected()->gameObject().getComponent<astro::RectTransform>()->worldRect();
  EXPECT_GE(botao.y, janela.y);
  EXPECT_LE(botao.y + botao.height, janela.y + janela.height);
  // The arrows stay inside the panel: nothing of the menu behind it is reached.
  for (int i = 0; i < 4; ++i) {
    game.key("Down");
    game.stepFrames(2);
    EXPECT_TRUE(visivel(ui.selected()->gameObject().name));
    EXPECT_NE(ui.selected()->gameObject().name, "btnJogar");
  }
}

}  // namespace
