// The selected button: the keyboard (and the gamepad, through the same commands) reaches every
// button and toggle of a screen and presses it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"

using namespace astro;

namespace {

// A screen like the main menu: a back button, a grid of six levels, a toggle, a credits button,
// a button that cannot be pressed and a hidden panel with a button of its own.
class NavigationTest : public astro::test::GameTest {
 protected:
  // Names of the buttons whose handler has run. Being a set, it tells that a button was pressed,
  // not how often, so every button of the screen needs its own name.
  std::set<std::string> pressed;
  Toggle* toggle = nullptr;

  void SetUp() override {
    game.loadScene("Menu", [this](Scene& s) {
      GameObject& canvas = ui::createCanvas(s, "canvas");
      auto add = [&](GameObject& parent, const std::string& name, const ui::Layout& l) {
        Button& b = ui::createButton(parent, name, l, name);
        // The name is captured by value because the handler runs long after this call has
        // returned.
        b.addHandler([this, name] { pressed.insert(name); });
        return &b;
      };
      add(canvas, "voltar", ui::Layout::at({0, 1}, {20, -20}, {120, 60}));
      Panel& grid = ui::createPanel(canvas, "levelHolder", ui::Layout::centered({0, 40}, {600, 400}));
      auto& layout = grid.gameObject().addComponent<GridLayoutGroup>();
      // Three columns need 3 x 180 + 2 x 20 = 580 of the panel's 600 units and a fourth would not
      // fit, so levels 1 to 3 lie above 4 to 6. The arrow steps further down depend on this shape.
      layout.cellSize = {180, 180};
      layout.spacing = {20, 20};
      layout.childAlignment = TextAnchor::MiddleCenter;
      for (int i = 1; i <= 6; ++i) add(grid.gameObject(), "Level " + std::to_string(i), ui::Layout{});
      // It starts off, so a single Return leaves it on.
      toggle = &ui::createToggle(canvas, "toSom", ui::Layout::at({0.5f, 0}, {-200, 40}, {240, 50}), "SOM", false);
      add(canvas, "openCreditos", ui::Layout::at({0.5f, 0}, {200, 40}, {240, 50}));
      add(canvas, "bloqueado", ui::Layout::at({1, 1}, {-20, -20}, {120, 60}))->setInteractable(false);
      Panel& hidden = ui::createPanel(canvas, "panelCreditos", ui::Layout::stretch());
      add(hidden.gameObject(), "closeCreditos", ui::Layout::centered({0, 0}, {200, 60}));
      hidden.gameObject().setActive(false);
    });
    game.stepFrames(1);
  }

  std::string selectedName() {
    Selectable* s = game.scene().system<UiSystem>().selected();
    // An empty name stands for no selection.
    return s ? s->gameObject().name : "";
  }
  /// A key pressed for a frame, then a frame with it up (as fingers do).
  void key(const char* name) {
    game.key(name);
    // The second frame sees the key up, so that two calls with the same key are two presses.
    game.stepFrames(2);
  }
};

}  // namespace

TEST_F(NavigationTest, theKeyboardAloneReachesAndPressesEveryButton) {
  std::set<std::string> visited;
  // Nine controls can be selected, so nine Tabs from no selection visit each once. A second visit
  // to the toggle would turn it off again and fail the last check.
  for (int i = 0; i < 9; ++i) {
    key("Tab");
    visited.insert(selectedName());
    key("Return");
  }
  // "bloqueado" and "closeCreditos" are absent: one is not interactable, the other sits in an
  // inactive panel.
  const std::set<std::string> every = {"voltar",  "Level 1", "Level 2", "Level 3",     "Level 4",
                                       "Level 5", "Level 6", "toSom",   "openCreditos"};
  EXPECT_EQ(visited, every);
  std::set<std::string> buttons = every;
  // The toggle has no handler that writes to the set, so it is checked by its own state instead.
  buttons.erase("toSom");
  EXPECT_EQ(pressed, buttons);
  EXPECT_TRUE(toggle->isOn()) << "Return flipped the toggle";
}

TEST_F(NavigationTest, tabFollowsReadingOrderAndWrapsAround) {
  const char* order[] = {"voltar",  "Level 1", "Level 2", "Level 3",     "Level 4",
                         "Level 5", "Level 6", "toSom",   "openCreditos"};
  for (const char* name : order) {
    key("Tab");
    EXPECT_EQ(selectedName(), name);
  }
  key("Tab");
  EXPECT_EQ(selectedName(), "voltar");
  // The key stays down for the following Tab, which then goes backwards, from the first button
  // round to the last.
  game.input().setKey("Left Shift", true);
  key("Tab");
  EXPECT_EQ(selectedName(), "openCreditos");
}

TEST_F(NavigationTest, arrowsMoveToTheNearestButtonThatWay) {
  key("Down");
  EXPECT_EQ(selectedName(), "voltar") << "an arrow with nothing selected selects the first";
  struct Step {
    const char* key;
    const char* expected;
  };
  // Each step starts where the one before ended. Columns are centred at x = 440, 640 and 840, and
  // the lower controls at 440 and 840, so Down from "Level 6" meets "openCreditos" and Up from
  // "toSom" meets "Level 4". Right from "Level 6" finds nothing to move to and stays.
  const Step steps[] = {{"Down", "Level 1"},  {"Right", "Level 2"},     {"Down", "Level 5"}, {"Right", "Level 6"},
                        {"Right", "Level 6"}, {"Down", "openCreditos"}, {"Left", "toSom"},   {"Up", "Level 4"}};
  for (const Step& s : steps) {
    key(s.key);
    EXPECT_EQ(selectedName(), s.expected) << "after " << s.key;
  }
}

TEST_F(NavigationTest, selectionEndsWithItsButtonAndGivesWayToThePointer) {
  game.scene().findByName("Level 3")->getComponent<Button>()->select();
  game.scene().findByName("Level 3")->setActive(false);
  key("Return");
  EXPECT_TRUE(pressed.empty()) << "a hidden button is no longer selected";
  EXPECT_EQ(selectedName(), "");

  game.scene().findByName("Level 2")->getComponent<Button>()->select();
  // Only a press, with no release, and on another button than the selected one: the press by
  // itself must end the selection.
  game.input().pointerDown(0, test::pixelCentre(*game.scene().findByName("voltar")));
  game.stepFrames(1);
  EXPECT_EQ(selectedName(), "") << "pressing with the pointer drops the keyboard selection";
}

TEST_F(NavigationTest, overPlayArrowsDoNotStartASelectionButTabDoes) {
  // The flag governs only the first arrow, the one that would create a selection; Tab ignores it.
  game.scene().findByName("canvas")->getComponent<Canvas>()->arrowsStartSelection = false;
  key("Right");
  EXPECT_EQ(selectedName(), "");
  key("Tab");
  EXPECT_EQ(selectedName(), "voltar");
  key("Right");
  EXPECT_NE(selectedName(), "voltar") << "once selected, arrows move it";
}
