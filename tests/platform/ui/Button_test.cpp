// Buttons: every press handler runs, in the order added, only while the button can be pressed.
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
#include "platform/ui/UiBuilder.h"

using namespace astro;
using ButtonTest = astro::test::GameTest;

// Presses a button by mouse, script and keyboard and records which handlers ran. The tests build a
// canvas and button inside loadScene, keep a pointer to the button, and add handlers once the
// scene is loaded. Clicks go to the button's pixel centre and so pass through hit testing, while
// pressByScript skips the pointer and returns whether the press was accepted.
TEST_F(ButtonTest, handlersRunInOrderOnEveryKindOfPress) {
  Button* button = nullptr;
  std::string trace;
  game.loadScene("Menu", [&](Scene& s) {
    button =
        &ui::createButton(ui::createCanvas(s, "canvas"), "btnJogar", ui::Layout::centered({0, 0}, {200, 80}), "JOGAR");
  });
  int third = 0;
  button->addHandler([&] { trace += "a"; });
  button->addHandler([&] {
    trace += "b";
    // third is captured by reference because its id is only known once the last handler is added
    // below.
    button->removeHandler(third);  // takes effect from the next press
  });
  third = button->addHandler([&] { trace += "c"; });

  test::clickPixel(game, test::pixelCentre(button->gameObject()));
  // "c" still runs in the press that removes it; the next press gives only "ab".
  EXPECT_EQ(trace, "abc");
  EXPECT_TRUE(button->pressByScript());
  EXPECT_EQ(trace, "abcab");
  button->select();
  game.key("Return");
  game.stepFrames(1);
  EXPECT_EQ(trace, "abcabab");
}

TEST_F(ButtonTest, aButtonThatCannotBePressedRunsNothing) {
  Button* button = nullptr;
  int presses = 0;
  game.loadScene("Menu", [&](Scene& s) {
    button =
        &ui::createButton(ui::createCanvas(s, "canvas"), "btnJogar", ui::Layout::centered({0, 0}, {200, 80}), "JOGAR");
  });
  button->addHandler([&] { ++presses; });
  // Taken while the button is active, so later clicks land on the same spot after it is hidden.
  glm::vec2 centre = test::pixelCentre(button->gameObject());

  button->setInteractable(false);
  test::clickPixel(game, centre);
  EXPECT_FALSE(button->pressByScript());
  EXPECT_EQ(presses, 0);

  button->setInteractable(true);
  button->gameObject().setActive(false);
  test::clickPixel(game, centre);
  EXPECT_FALSE(button->pressByScript());
  EXPECT_EQ(presses, 0);

  button->invokeHandlers();  // code may still call them
  EXPECT_EQ(presses, 1);
}

TEST_F(ButtonTest, aPanelAboveAButtonTakesTheClick) {
  Button* button = nullptr;
  int presses = 0;
  game.loadScene("Menu", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas");
    button = &ui::createButton(canvas, "btnJogar", ui::Layout::centered({0, 0}, {200, 80}), "JOGAR");
    // Created after the button and stretched over the canvas, so it lies on top and receives the
    // click.
    ui::createPanel(canvas, "panelCreditos", ui::Layout::stretch());
  });
  button->addHandler([&] { ++presses; });
  glm::vec2 centre = test::pixelCentre(button->gameObject());
  test::clickPixel(game, centre);
  EXPECT_EQ(presses, 0);
  game.scene().findByName("panelCreditos")->setActive(false);
  test::clickPixel(game, centre);
  EXPECT_EQ(presses, 1);
}
