// The game's on-screen controls: shown as the player chose, or with no choice once a touch is
// seen; held by touch with their pressed art; sized by the setting; gone while a panel is open.
#include "widgets/controlesNaTela.h"

#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualControls.h"
#include "screens/telasDeTeste.h"
#include "widgets/gerenteDaSelecao.h"

namespace {

using telas::teste::TelaTest;

// Drives the on-screen controls with pointer events and settings, then checks whether virtualJump
// is visible, how it is drawn and what input it gives. Whether a touch has been seen outlives a
// scene, so it is forgotten before and after each test; otherwise one test's touch would show the
// controls in the next. The scene also holds a closed panel, which tests open to cover part of the
// screen.
class controlesNaTelaTest : public TelaTest {
 protected:
  controlesNaTelaTest() { telas::esqueceToques(); }
  ~controlesNaTelaTest() override { telas::esqueceToques(); }
  void montaFase() {
    game.loadScene("Fase_1", [this](astro::Scene& scene) {
      criaControlesNaTela(scene);
      astro::GameObject& canvas = astro::ui::createCanvas(scene, "hud", {1920.0f, 1080.0f}, 100);
      painel =
          &astro::ui::createPanel(canvas, "panelPause", astro::ui::Layout::centered({0, 300}, {300, 100})).gameObject();
      marcaCamada(*painel);
      painel->setActive(false);
      criaGerenteDaSelecao(scene);
    });
    game.stepFrames(1);
  }
  // Goes from the centre of the object's rectangle to window pixels, the units pointerDown takes.
  // The object must exist in the loaded scene, since neither lookup is checked for null.
  glm::vec2 pixelDe(const char* nome) {
    auto c = objeto(nome)->getComponent<astro::RectTransform>()->worldRect().center();
    return game.scene().system<astro::UiSystem>().worldToPixel(c);
  }
  astro::GameObject* painel = nullptr;
};

TEST_F(controlesNaTelaTest, withNoChoiceTheyShowOnceATouchIsSeenAndAStoredChoiceAlwaysHolds) {
  montaFase();
  EXPECT_FALSE(visivel("virtualJump")) << "a desktop with no touch yet";
  // Pointer 1 acts as a finger here; pointer 0, used further down, is the mouse.
  game.input().pointerDown(1, {400, 300});
  game.input().pointerUp(1, {400, 300});
  game.stepFrames(2);
  EXPECT_TRUE(visivel("virtualJump"));

  // A mouse-only player: a press on the level itself (not on a button) brings them too.
  telas::esqueceToques();
  game.stepFrames(1);
  EXPECT_FALSE(visivel("virtualJump"));
  painel->setActive(true);
  game.stepFrames(1);
  const glm::vec2 painelNaTela = game.scene().system<astro::UiSystem>().worldToPixel(
      painel->getComponent<astro::RectTransform>()->worldRect().center());
  game.input().pointerDown(0, painelNaTela);  // on the panel: not meant for the level
  game.input().pointerUp(0, painelNaTela);
  game.stepFrames(1);
  // Closed again before the check, because an open panel hides the controls by itself and the
  // expectation would hold whatever the press had done.
  painel->setActive(false);
  game.stepFrames(1);
  EXPECT_FALSE(visivel("virtualJump"));
  game.input().pointerDown(0, {400, 300});
  game.input().pointerUp(0, {400, 300});
  game.stepFrames(2);
  EXPECT_TRUE(visivel("virtualJump"));

  // A touch has been seen by now, so only the stored choice can hide them.
  ajustes().setInt("controlesTela", 0);
  game.stepFrames(1);
  EXPECT_FALSE(visivel("virtualJump")) << "turned off in the settings, a touch does not bring them back";
  ajustes().setInt("controlesTela", 1);
  // Forgets the touches so that the stored 1 alone has to show the controls.
  telas::esqueceToques();
  game.stepFrames(1);
  EXPECT_TRUE(visivel("virtualJump"));

  painel->setActive(true);
  game.stepFrames(1);
  EXPECT_FALSE(visivel("virtualJump")) << "an open panel takes the screen";
  painel->setActive(false);
  game.stepFrames(1);
  EXPECT_TRUE(visivel("virtualJump"));
}

TEST_F(controlesNaTelaTest, aHeldButtonShowsItsPressedArtAndTheSettingsSetSizeAndOpacity) {
  ajustes().setInt("controlesTela", 1);
  ajustes().setInt("controlesTamanho", 140);
  ajustes().setInt("controlesOpacidade", 5);  // below the range: the least opacity
  montaFase();
  game.stepFrames(1);
  auto* jump = objeto("virtualJump");
  auto* arte = jump->transform().find("arte")->gameObject().getComponent<astro::Image>();
  EXPECT_NEAR(jump->getComponent<astro::RectTransform>()->size().x, 170.0f * 1.4f, 0.01f);
  EXPECT_NEAR(arte->color.w, telas::kOpacidadeMinima / 100.0f, 1e-4f);

  const std::string solto = arte->sprite;
  const SDL_Rect antes = arte->region;
  game.input().pointerDown(1, pixelDe("virtualJump"));
  game.stepFrames(1);
  EXPECT_TRUE(game.input().getButton("Jump", astro::Input::View::Virtual));
  EXPECT_NE(arte->region.x * 100000 + arte->region.y, antes.x * 100000 + antes.y) << "the pressed art";
  game.input().pointerUp(1, pixelDe("virtualJump"));
  game.stepFrames(1);
  EXPECT_EQ(arte->region.x, antes.x);
  EXPECT_EQ(arte->region.y, antes.y);
  EXPECT_EQ(arte->sprite, solto);
}

}  // namespace

// At every window shape and every size setting the four buttons keep to the outer 15 % of the
// window's width on their side, clear of each other, inside the window, and no smaller than at a
// 16 : 9 window of the same short side unless the column is too narrow for them.
TEST(arranjoDosControles, theButtonsKeepToTheOuterSixthOfTheWidthAtEveryShapeAndSize) {
  using telas::ArranjoDosControles;
  for (float largura : {1920.0f, 1800.0f, 1440.0f, 2560.0f, 1080.0f, 960.0f}) {
    for (int tamanho = telas::kTamanhoMinimo; tamanho <= telas::kTamanhoMaximo; tamanho += telas::kPassoDoTamanho) {
      SCOPED_TRACE(testing::Message() << largura << " units wide, " << tamanho << " %");
      const ArranjoDosControles a = telas::arranjaControles(largura, tamanho);
      const float coluna = largura * 0.15f;
      EXPECT_GT(a.lado, 0.0f);
      EXPECT_LE(a.lado, 170.0f * static_cast<float>(tamanho) / 100.0f + 1e-3f);
      for (glm::vec2 p : {a.deFora, a.deDentro}) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.x + a.lado, coluna + 1e-3f);
      }
      const bool juntos = a.deFora.x + a.lado <= a.deDentro.x || a.deFora.y + a.lado <= a.deDentro.y;
      EXPECT_TRUE(juntos) << "the two buttons of a side overlap";
    }
  }
  // Wide enough, side by side at the same height.
  const ArranjoDosControles largo = telas::arranjaControles(2560.0f, 100);
  EXPECT_EQ(largo.deFora.y, largo.deDentro.y);
}

TEST_F(controlesNaTelaTest, onAPortraitWindowTheButtonsStayInTheOuterColumns) {
  ajustes().setInt("controlesTela", 1);
  ajustes().setInt("controlesTamanho", telas::kTamanhoMaximo);
  game.engine().setRenderTarget(nullptr, {720, 1280});
  montaFase();
  game.stepFrames(1);
  for (const char* nome : {"virtualLeft", "virtualRight", "virtualFire", "virtualJump"}) {
    const astro::Rect r = objeto(nome)->getComponent<astro::RectTransform>()->worldRect();
    const bool esquerda = r.x + r.width <= 720.0f * 0.15f + 0.5f && r.x >= 0.0f;
    const bool direita = r.x >= 720.0f * 0.85f - 0.5f && r.x + r.width <= 720.5f;
    EXPECT_TRUE(esquerda || direita) << nome << " at " << r.x << ", " << r.width << " wide";
    EXPECT_GE(r.width, 60.0f) << nome << ": still a button a thumb can find";
  }
}
