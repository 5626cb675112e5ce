// Input timelines: faults name the file and line; click presses buttons and toggles by name.
#include "platform/input/InputTimeline.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "support/GameFixture.h"

using namespace astro;
using InputTimelineClick = astro::test::GameTest;

TEST(InputTimeline, faultsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"soon press Jump", "r.txt:1: \"soon\" is not a time in seconds"},
      {"# comment\n1.0 jump Jump", "r.txt:2: unknown action \"jump\" (hold, release, press, click or key)"},
      {"1.0 hold Horizontal 2", "r.txt:1: value 2 is outside -1 to 1"},
      {"1.0 press Jump 1", "r.txt:1: unexpected \"1\": only hold takes a value"},
      {"-1 press Jump", "r.txt:1: time -1 is before the start"},
      {"2.0 click", "r.txt:1: \"click\" needs a name"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputTimeline::parse(c.text, "r.txt", error));
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(InputTimelineClick, clickPressesTheActiveButtonOrToggleWithThatName) {
  int pressed = 0;
  Toggle* toggle = nullptr;
  Button* hidden = nullptr;
  game.loadScene("Menu", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas");
    ui::createButton(canvas, "btnJogar", ui::Layout::centered({0, 0}, {200, 80}), "JOGAR").addHandler([&] {
      ++pressed;
    });
    toggle = &ui::createToggle(canvas, "toSom", ui::Layout::centered({0, -120}, {300, 60}), "SOM", true);
    hidden = &ui::createButton(canvas, "btnEscondido", ui::Layout::centered({0, 120}, {200, 80}), "X");
    hidden->addHandler([&] { ++pressed; });
    hidden->gameObject().setActive(false);
  });
  std::string error;
  auto timeline =
      InputTimeline::parse("0 click btnJogar\n0 click toSom\n0.5 click btnEscondido\n0.5 click nada", "t.txt", error);
  ASSERT_TRUE(timeline) << error;
  game.engine().setBeforeFrame([&](Engine& e) { timeline->apply(e); });
  game.stepSeconds(1.0);
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(game.log().count("INPUT line 3: no active button named \"btnEscondido\" to click"), 1);
  EXPECT_EQ(game.log().count("INPUT line 4: no active button named \"nada\" to click"), 1);
}
