// The first level's tutorial: four texts, then the panel hides; the level is never stopped.
#include "screens/tutorialPrimeiraFase.h"

#include "platform/engine/Behaviour.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "telasDeTeste.h"
#include "widgets/gerenteDaSelecao.h"

namespace {

using telas::teste::TelaTest;

// Something of the level that keeps moving while the panel is up.
class relogio : public astro::Behaviour {
 public:
  // Adds up the frame time it is given, so the difference between two readings shows whether the
  // level kept running under the tutorial.
  void update() override { segundos += deltaTime(); }
  float segundos = 0;
};

// Puts the tutorial, a moving object and a closed panel into one scene. The three pointers are
// filled by the scene builder and belong to that scene, so they are null before montaFase.
class tutorialTest : public TelaTest {
 protected:
  void montaFase() {
    game.loadScene("Fase_1", [this](astro::Scene& scene) {
      tutorial = &adicionaTutorial(scene);
      nivel = &scene.createObject("nivel").addComponent<relogio>();
      // A panel of the level, as the pause panel is.
      astro::GameObject& canvas = astro::ui::createCanvas(scene, "hud", {1920.0f, 1080.0f}, 100);
      painel = &astro::ui::createPanel(canvas, "panelPause", astro::ui::Layout::stretch()).gameObject();
      astro::ui::createButton(*painel, "TogglePause", astro::ui::Layout::centered({0, 0}, {300, 100}), "OK");
      marcaCamada(*painel);
      // Starts closed, so the tutorial is visible until a test opens the panel.
      painel->setActive(false);
      criaGerenteDaSelecao(scene);
    });
    game.stepFrames(1);
  }
  // Joins visibility and label in one string: a hidden tutorial never matches a text, even if its
  // label still holds it.
  std::string mostrado() { return visivel("pTutorial") ? texto("textoTutorial") : "(hidden)"; }
  // Expected texts come from the same translator the screen uses, so no wording is fixed in the
  // tests.
  static std::string traducao(const char* chave) { return Kovani::I18n::instance().translate(chave, {}); }

  tutorialPrimeiraFase* tutorial = nullptr;
  relogio* nivel = nullptr;
  astro::GameObject* painel = nullptr;
};

TEST_F(tutorialTest, fourPressesShowTheNextThreeTextsAndThenHideThePanelWhileTheLevelGoesOn) {
  montaFase();
  auto& i18n = Kovani::I18n::instance();
  EXPECT_TRUE(visivel("pTutorial"));
  EXPECT_EQ(texto("textoTutorial"), i18n.translate("TUTORIAL_1_1", {}));
  for (const char* chave : {"TUTORIAL_1_2", "TUTORIAL_1_3", "TUTORIAL_1_4"}) {
    ASSERT_TRUE(clica("nextTutorial"));
    game.stepFrames(1);
    EXPECT_EQ(texto("textoTutorial"), i18n.translate(chave, {}));
  }
  // Three presses went from TUTORIAL_1_1 to TUTORIAL_1_4, index 3. The fourth hides the panel and
  // leaves the index at 3.
  ASSERT_TRUE(clica("nextTutorial"));
  EXPECT_FALSE(visivel("pTutorial"));
  EXPECT_EQ(tutorial->atual(), 3);
  // Called directly because clica skips inactive objects and could not reach the hidden button.
  tutorial->nextTutorial();  // a press on the hidden panel's button changes nothing
  EXPECT_FALSE(visivel("pTutorial"));
  EXPECT_EQ(tutorial->atual(), 3);

  const float antes = nivel->segundos;
  game.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(game.engine().timeScale(), 1.0f);
  // Half a second is about 30 frames of 1/60 s; the tolerance of 0.02 leaves room for one frame
  // more or less.
  EXPECT_NEAR(nivel->segundos - antes, 0.5f, 0.02f);
}

TEST_F(tutorialTest, enterPagesTheTutorialAwayThroughItsButton) {
  montaFase();
  game.stepFrames(1);
  for (const char* chave : {"TUTORIAL_1_2", "TUTORIAL_1_3", "TUTORIAL_1_4"}) {
    // The key names no button: it works only while nextTutorial holds the selection.
    game.key("Return");
    game.stepFrames(2);
    EXPECT_EQ(mostrado(), traducao(chave));
  }
  game.key("Return");
  game.stepFrames(2);
  EXPECT_EQ(mostrado(), "(hidden)");
  EXPECT_TRUE(tutorial->terminado());
}

TEST_F(tutorialTest, eachTextMovesOnOnceThePlayerHasDoneWhatItTeachesAndTheLastGoesByItself) {
  montaFase();
  game.stepSeconds(3.0);
  EXPECT_EQ(mostrado(), traducao("TUTORIAL_1_1")) << "waits for the player";
  game.hold("Horizontal", 1.0f);
  // Holds the axis for the walking time, then waits out the pause after the action. The extra 0.1
  // s is six frames of margin.
  game.stepSeconds(tutorialPrimeiraFase::kTempoAndando + tutorialPrimeiraFase::kEsperaAposAcao + 0.1);
  game.release("Horizontal");
  EXPECT_EQ(mostrado(), traducao("TUTORIAL_1_2"));
  game.press("Jump");
  // Waits well beyond a frame, so a text that moved on after a single jump would be caught.
  game.stepSeconds(2.0);
  EXPECT_EQ(mostrado(), traducao("TUTORIAL_1_2")) << "one jump of the two it teaches";
  game.press("Jump");
  game.stepSeconds(tutorialPrimeiraFase::kEsperaAposAcao + 0.1);
  EXPECT_EQ(mostrado(), traducao("TUTORIAL_1_3"));
  game.press("Fire1");
  game.stepSeconds(tutorialPrimeiraFase::kEsperaAposAcao + 0.1);
  EXPECT_EQ(mostrado(), traducao("TUTORIAL_1_4"));
  game.stepSeconds(tutorialPrimeiraFase::kTempoDoUltimo + 0.1);
  EXPECT_EQ(mostrado(), "(hidden)");
}

TEST_F(tutorialTest, anOpenPanelHidesTheBannerUntilItClosesAndTakesTheSelection) {
  montaFase();
  game.stepFrames(1);
  auto& ui = game.scene().system<astro::UiSystem>();
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_EQ(ui.selected()->gameObject().name, "nextTutorial");
  painel->setActive(true);
  game.stepFrames(2);
  EXPECT_EQ(mostrado(), "(hidden)");
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_EQ(ui.selected()->gameObject().name, "TogglePause");
  painel->setActive(false);
  game.stepFrames(2);
  // The tutorial comes back at the text it had, and the selection returns to its button.
  EXPECT_EQ(mostrado(), traducao("TUTORIAL_1_1"));
  ASSERT_NE(ui.selected(), nullptr);
  EXPECT_EQ(ui.selected()->gameObject().name, "nextTutorial");
}

TEST_F(tutorialTest, aMissingTranslationShowsTheKey) {
  // This loader answers every request with a table of one key. It is set before montaFase so the
  // first text already comes from it; the second has no entry.
  Kovani::I18n::reset([](std::string_view) {
    return std::optional<astro::TextResource>(astro::TextResource{R"({"TUTORIAL_1_1": "primeiro"})", "teste.json"});
  });
  montaFase();
  EXPECT_EQ(texto("textoTutorial"), "primeiro");
  clica("nextTutorial");
  EXPECT_EQ(texto("textoTutorial"), "TUTORIAL_1_2");
}

}  // namespace
