// The first level's tutorial: four texts, then the panel hides; the level is never stopped.
#include "platform/engine/Behaviour.h"
#include "screens/tutorialPrimeiraFase.h"
#include "telasDeTeste.h"

namespace {

using telas::teste::TelaTest;

// Something of the level that keeps moving while the panel is up.
class relogio : public astro::Behaviour {
 public:
  void update() override { segundos += deltaTime(); }
  float segundos = 0;
};

class tutorialTest : public TelaTest {
 protected:
  void montaFase() {
    game.loadScene("Fase_1", [this](astro::Scene& scene) {
      tutorial = &adicionaTutorial(scene);
      nivel = &scene.createObject("nivel").addComponent<relogio>();
    });
    game.stepFrames(1);
  }
  tutorialPrimeiraFase* tutorial = nullptr;
  relogio* nivel = nullptr;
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
  ASSERT_TRUE(clica("nextTutorial"));
  EXPECT_FALSE(visivel("pTutorial"));
  EXPECT_EQ(tutorial->atual(), 3);
  tutorial->nextTutorial();  // a press on the hidden panel's button changes nothing
  EXPECT_FALSE(visivel("pTutorial"));
  EXPECT_EQ(tutorial->atual(), 3);

  const float antes = nivel->segundos;
  game.stepSeconds(0.5);
  EXPECT_FLOAT_EQ(game.engine().timeScale(), 1.0f);
  EXPECT_NEAR(nivel->segundos - antes, 0.5f, 0.02f);
}

TEST_F(tutorialTest, aMissingTranslationShowsTheKey) {
  Kovani::I18n::reset([](std::string_view) {
    return std::optional<astro::TextResource>(astro::TextResource{R"({"TUTORIAL_1_1": "primeiro"})", "teste.json"});
  });
  montaFase();
  EXPECT_EQ(texto("textoTutorial"), "primeiro");
  clica("nextTutorial");
  EXPECT_EQ(texto("textoTutorial"), "TUTORIAL_1_2");
}

}  // namespace
