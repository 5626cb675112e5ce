// The --input timeline: parsing with file and line in every fault, and playing it frame by frame.
#include "platform/input/InputTimeline.h"

#include <gtest/gtest.h>

#include "platform/engine/Pressable.h"
#include "support/GameFixture.h"

using namespace astro;

TEST(InputTimeline, parsesEveryActionWithCommentsAndBlankLines) {
  std::string error;
  auto t = InputTimeline::parse(
      "# seconds action name value\n"
      "\n"
      "0.0  hold Horizontal -1   # left\n"
      "2.5  release Horizontal\n"
      "1.0  press Jump\n"
      "3    click btnJogar\n"
      "4.0  key Escape\n",
      "route.txt", error);
  ASSERT_TRUE(t) << error;
  ASSERT_EQ(t->events().size(), 5u);
  EXPECT_EQ(t->events()[0].value, -1.0f);
  EXPECT_EQ(t->events()[1].name, "Jump");  // sorted by time
  EXPECT_EQ(t->events()[4].action, InputEvent::Action::Key);
  EXPECT_DOUBLE_EQ(t->endTime(), 4.0);
}

TEST(InputTimeline, faultNamesTheFileAndLine) {
  struct Case {
    const char* line;
    const char* fault;
  };
  for (const Case& c : {Case{"x hold Jump", "route.txt:2: \"x\" is not a time"},
                        Case{"-1 hold Jump", "route.txt:2: time -1 is before the start"},
                        Case{"1.0 jump Jump", "route.txt:2: unknown action \"jump\""},
                        Case{"1.0 press", "route.txt:2: \"press\" needs a name"},
                        Case{"1.0 press Jump 1", "route.txt:2: unexpected \"1\""},
                        Case{"1.0 hold Horizontal fast", "route.txt:2: \"fast\" is not a number"},
                        Case{"1.0 hold Horizontal 2", "route.txt:2: value 2 is outside -1 to 1"},
                        Case{"1.0", "route.txt:2: missing action"}}) {
    std::string error;
    EXPECT_FALSE(InputTimeline::parse(std::string("0 press Jump\n") + c.line + "\n", "route.txt", error)) << c.line;
    EXPECT_EQ(error.rfind(c.fault, 0), 0u) << "got: " << error;
  }
}

namespace {
struct Botao : Component, Pressable {
  int presses = 0;
  bool pressByScript() override {
    ++presses;
    return true;
  }
};
}  // namespace

TEST(InputTimeline, playsEventsInTheFrameTheirTimeIsReached) {
  astro::test::TestGame game;
  Botao* botao = nullptr;
  game.loadScene("t", [&](Scene& s) { botao = &s.createObject("btnJogar").addComponent<Botao>(); });
  std::string error;
  auto t = InputTimeline::parse("0 hold Horizontal 1\n0.5 press Jump\n0.5 click btnJogar\n1 release Horizontal\n"
                                "1 click btnSair\n",
                                "r.txt", error);
  ASSERT_TRUE(t) << error;
  game.engine().setBeforeFrame([&](Engine& e) { t->apply(e); });
  game.stepFrames(1);
  EXPECT_EQ(game.input().getAxis("Horizontal"), 1.0f);
  game.stepSeconds(0.5 - 1.0 / 60);  // up to the frame that starts at 0.5 s
  EXPECT_FALSE(game.input().getButton("Jump"));
  game.stepFrames(1);
  EXPECT_TRUE(game.input().getButtonDown("Jump"));
  EXPECT_EQ(botao->presses, 1);
  game.stepFrames(1);
  EXPECT_FALSE(game.input().getButton("Jump"));  // a press lasts one frame
  game.stepSeconds(0.5);
  EXPECT_EQ(game.input().getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(game.log().count("INPUT line 5: no active button named \"btnSair\" to click"), 1);
}
