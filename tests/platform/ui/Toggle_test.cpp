// Toggles: a change by the player or by code runs the change handlers; setting the state it
// already has does not.
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/UiBuilder.h"

using namespace astro;
using ToggleTest = astro::test::GameTest;

TEST_F(ToggleTest, changeHandlersRunOnEveryChangeAndOnlyThen) {
  Toggle* toggle = nullptr;
  game.loadScene("Menu", [&](Scene& s) {
    toggle =
        &ui::createToggle(ui::createCanvas(s, "canvas"), "toSom", ui::Layout::centered({0, 0}, {300, 60}), "SOM", true);
  });
  std::vector<bool> seen;
  toggle->addHandler([&](bool on) { seen.push_back(on); });
  toggle->addHandler([&](bool on) { EXPECT_EQ(on, toggle->isOn()) << "handlers see the new state"; });

  toggle->setIsOn(true);
  EXPECT_TRUE(seen.empty()) << "already on";
  toggle->setIsOn(false);
  EXPECT_EQ(seen, std::vector<bool>({false}));
  toggle->setIsOn(false);
  EXPECT_EQ(seen.size(), 1u);

  test::clickPixel(game, test::pixelCentre(toggle->gameObject()));
  EXPECT_EQ(seen, std::vector<bool>({false, true}));
  EXPECT_TRUE(toggle->checkmark()->activeSelf());

  toggle->setIsOnWithoutNotify(false);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_FALSE(toggle->checkmark()->activeSelf());

  toggle->setInteractable(false);
  test::clickPixel(game, test::pixelCentre(toggle->gameObject()));
  EXPECT_FALSE(toggle->isOn());
  toggle->setIsOn(true);  // code still changes it, and says so
  EXPECT_EQ(seen, std::vector<bool>({false, true, true}));
}
