// A level pauses when the window loses the focus, unless the player turned that off.
#include "level/pausaSemFoco.h"

#include "cenaDeFase.h"

using cenaDeFase::FaseTest;

// The focus is changed on the input and acted on in the next frame, hence a step after each
// change.
TEST_F(FaseTest, losingTheFocusPausesTheLevelAndTheFocusBackLeavesItPaused) {
  cenaManager& m = abre(1);
  game.input().setFocus(false);
  game.stepFrames(1);
  EXPECT_EQ(game.engine().timeScale(), 0.0f);
  EXPECT_TRUE(mostrado("panelPause"));
  EXPECT_TRUE(astronauta().pausado);
  // The player resumes: the focus coming back does not.
  game.input().setFocus(true);
  game.stepFrames(2);
  EXPECT_EQ(game.engine().timeScale(), 0.0f);
  // Resuming by hand while focused sets up the second loss: the pause has to come from a new loss
  // and not be left over from the first.
  m.TogglePause();
  game.stepFrames(1);
  EXPECT_EQ(game.engine().timeScale(), 1.0f);
  // Each loss pauses again.
  game.input().setFocus(false);
  game.stepFrames(1);
  EXPECT_TRUE(mostrado("panelPause"));
}

TEST_F(FaseTest, withTheSettingOffOrOverAPanelAFocusLossChangesNothing) {
  astro::Settings::instance().setInt(pausaSemFoco::kChave, 0);
  abre(1);
  game.input().setFocus(false);
  game.stepFrames(1);
  EXPECT_EQ(game.engine().timeScale(), 1.0f);
  EXPECT_FALSE(mostrado("panelPause"));

  // The setting is on again from here, so it is the victory panel alone that keeps the level from
  // pausing. The focus is given back first, so that taking it away counts as a new loss.
  astro::Settings::instance().setInt(pausaSemFoco::kChave, 1);
  game.input().setFocus(true);
  vence();
  game.input().setFocus(false);
  game.stepFrames(1);
  EXPECT_EQ(game.engine().timeScale(), 1.0f);
  EXPECT_FALSE(mostrado("panelPause"));
  EXPECT_TRUE(mostrado("panelWin"));
}

TEST(pausaSemFoco, isOnUnlessTheSettingSaysOtherwise) {
  astro::test::TestGame game;
  // Read before this test writes the key, so it checks the default.
  EXPECT_TRUE(pausaSemFoco::ligada());
  astro::Settings::instance().setInt(pausaSemFoco::kChave, 0);
  EXPECT_FALSE(pausaSemFoco::ligada());
  astro::Settings::instance().setInt(pausaSemFoco::kChave, 1);
  EXPECT_TRUE(pausaSemFoco::ligada());
}
