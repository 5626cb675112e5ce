// The state file's interface sections: shown labels' texts and every panel's visibility, by
// object name.
#include "platform/ui/UiState.h"

#include <gtest/gtest.h>

#include "platform/engine/App.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "support/GameFixture.h"

using namespace astro;
using UiStateTest = astro::test::GameTest;

TEST_F(UiStateTest, labelsAndPanelsByObjectName) {
  // With nothing to report the result tests as false, so it has to be checked before it is
  // dereferenced.
  EXPECT_FALSE(labelsState(game.scene())) << "no labels, no section";
  EXPECT_FALSE(panelsState(game.scene()));
  game.loadScene("Fase_1", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "hud");
    ui::createText(canvas, "textoEstrelas", ui::Layout{}, "0 / 5");
    Panel& pause = ui::createPanel(canvas, "panelPause", ui::Layout::stretch());
    ui::createText(pause.gameObject(), "tPause", ui::Layout{}, "PAUSADO");
    // This hides "tPause" as well, although the label's own active flag stays set: labels are
    // listed only when really shown, while a hidden panel is still listed, as false.
    pause.gameObject().setActive(false);
    ui::createPanel(canvas, "panelWin", ui::Layout::stretch());
    ui::createText(canvas, "tCreditos", ui::Layout{}, "Créditos: Ação").gameObject().setActive(false);
  });
  EXPECT_EQ(*labelsState(game.scene()), nlohmann::json({{"textoEstrelas", "0 / 5"}}));
  EXPECT_EQ(*panelsState(game.scene()), nlohmann::json({{"panelPause", false}, {"panelWin", true}}));
  // The panel is inactive at this point, so the lookup has to include inactive objects. Activating
  // it brings its label back into the section.
  game.scene().findByNameIncludingInactive("panelPause")->setActive(true);
  EXPECT_EQ((*labelsState(game.scene()))["tPause"], "PAUSADO");
  EXPECT_EQ((*panelsState(game.scene()))["panelPause"], true);
}

TEST_F(UiStateTest, theStateFileCarriesBothSectionsOnceRegistered) {
  registerUiStateSections();
  registerUiStateSections();  // a second call adds nothing
  game.loadScene("MainMenu", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas");
    ui::createText(canvas, "tJogar", ui::Layout{}, "PLAY");
    ui::createPanel(canvas, "panelNiveis", ui::Layout::stretch()).gameObject().setActive(false);
  });
  // Here the sections are reached through the state of the whole engine, not by direct calls.
  // "tJogar" is a child of the canvas, so the hidden panel does not affect it.
  nlohmann::json state = App::stateOf(game.engine());
  EXPECT_EQ(state["labels"], nlohmann::json({{"tJogar", "PLAY"}}));
  EXPECT_EQ(state["panels"], nlohmann::json({{"panelNiveis", false}}));
}
