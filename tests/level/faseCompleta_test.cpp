// A whole level played headless from its map: the astronaut walks into the exit portal, the
// victory panel shows, the progress file holds the level's record and the next one's, the state
// file tells it, and the next-level button loads the next scene after the transition.
#include "cenaDeFase.h"
#include "level/estadoDaFase.h"
#include "platform/content/Assets.h"
#include "platform/engine/App.h"
#include "platform/physics/Colliders.h"
#include "platform/ui/UiState.h"
#include "scenes/montaFase.h"

using cenaDeFase::FaseTest;

TEST_F(FaseTest, walkingIntoThePortalWinsSavesBothRecordsAndTheNextButtonLoadsTheNextLevel) {
  astro::registerUiStateSections();
  registraEstadoDaFase();
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));  // as the level selector leaves it on a fresh game
  const auto mapa = astro::levelPath("test/vitoria.tmj");
  ASSERT_EQ(nomeDaCena(mapa), "Fase_1");
  std::string erro;
  game.engine().loadSceneNow("Fase_1", [&](astro::Scene& s) {
    ASSERT_TRUE(montaFase(s, mapa, erro)) << erro;
    // The exit portal, as far as the astronaut cares: a trigger tagged "portal".
    astro::GameObject& portal = s.createObject("portal");
    portal.tag = "portal";
    portal.transform().setPosition({8.0f, 2.5f, 0.0f});
    portal.addComponent<astro::BoxCollider2D>(glm::vec2(1.0f, 3.0f)).setTrigger(true);
  });
  game.hold("Horizontal", 1.0f);
  for (int i = 0; i < 600 && !mostrado("panelWin"); ++i) game.stepFrames(1);
  ASSERT_TRUE(mostrado("panelWin"));
  game.release("Horizontal");

  std::vector<ProgressoFase> gravados;
  SaveLoad::Reinicia();
  for (const auto& r : *SaveLoad::Load()) gravados.push_back(*r);
  EXPECT_EQ(gravados, (std::vector<ProgressoFase>{{1, 0, 0, 1}, {2, 1, 0, 1}}));

  const nlohmann::json estado = astro::App::stateOf(game.engine());
  EXPECT_EQ(estado["scene"], "Fase_1");
  EXPECT_EQ(
      estado["level"],
      (nlohmann::json{{"nivel", 1}, {"vidas", 3}, {"estrelasNaFase", 0}, {"estrelasPegas", 0}, {"pausado", false}}));
  EXPECT_EQ(estado["panels"]["panelWin"], true);
  EXPECT_EQ(estado["panels"]["panelPause"], false);

  ASSERT_TRUE(clica("proximoNivel"));
  game.stepSeconds(0.55);
  EXPECT_EQ(game.scene().name(), "Fase_1");
  game.stepSeconds(0.1);
  EXPECT_EQ(game.scene().name(), "Fase_2");
  EXPECT_EQ(astro::App::stateOf(game.engine())["level"]["nivel"], 2);
}
