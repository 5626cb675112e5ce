// Input timelines: faults name the file and line; click presses buttons and toggles by name.
#include "platform/input/InputTimeline.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/app/HeadlessRun.h"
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
  // Line numbers count comment lines too, hence r.txt:2 in the second case. 1e300 is a valid
  // double and fails on the limit for a run, while 1e400 overflows a double and so is no time at
  // all.
  const Case cases[] = {
      {"soon press Jump", "r.txt:1: \"soon\" is not a time in seconds"},
      {"# comment\n1.0 jump Jump", "r.txt:2: unknown action \"jump\" (hold, release, press, click or key)"},
      {"1.0 hold Horizontal 2", "r.txt:1: value 2 is outside -1 to 1"},
      {"1.0 press Jump 1", "r.txt:1: unexpected \"1\": only hold takes a value"},
      {"-1 press Jump", "r.txt:1: time -1 is before the start"},
      {"2.0 click", "r.txt:1: \"click\" needs a name"},
      {"1e300 press Jump", "r.txt:1: time 1e300 is past the longest run (1000000 s)"},
      {"1e400 press Jump", "r.txt:1: \"1e400\" is not a time in seconds"},
      {"nan press Jump", "r.txt:1: \"nan\" is not a time in seconds"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a message left by the case before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(InputTimeline::parse(c.text, "r.txt", error));
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(InputTimelineClick, clickPressesTheActiveButtonOrToggleWithThatName) {
  // Shared by the handlers of the visible and the hidden button, so a final count of 1 also shows
  // that the hidden one never fired.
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
    // The button still exists under its name, but a click must treat it like a name that is not
    // there.
    hidden->gameObject().setActive(false);
  });
  std::string error;
  auto timeline =
      InputTimeline::parse("0 click btnJogar\n0 click toSom\n0.5 click btnEscondido\n0.5 click nada", "t.txt", error);
  ASSERT_TRUE(timeline) << error;
  // The driver gets a pointer, so keep the timeline in scope until the last frame has run.
  driveScripts(game.engine(), &*timeline, nullptr);
  game.stepSeconds(1.0);
  EXPECT_EQ(pressed, 1);
  // The toggle was created on, so one click leaves it off.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(game.log().count("INPUT line 3: no active button named \"btnEscondido\" to click"), 1);
  EXPECT_EQ(game.log().count("INPUT line 4: no active button named \"nada\" to click"), 1);
}

TEST(InputTimeline, parsesEveryActionWithCommentsAndBlankLines) {
  std::string error;
  // The release at 2.5 s stands before the press at 1.0 s on purpose, to show that events come
  // back ordered by time and not by line. Blank lines and text after a hash yield no event.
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
  // The end is the time of the last event, here the key at 4.0 s.
  EXPECT_DOUBLE_EQ(t->endTime(), 4.0);
}

namespace {
// Records what the game sees of the scripted input inside each frame.
struct Sonda : Behaviour {
  // One entry per update. At one update per 1/60 s frame, entry i belongs to frame i + 1.
  std::vector<bool> jumpDown;
  std::vector<float> horizontal;
  void update() override {
    jumpDown.push_back(engine().input().getButtonDown("Jump"));
    horizontal.push_back(engine().input().getAxis("Horizontal"));
  }
};
}  // namespace

TEST(InputTimeline, playsEachEventInTheFirstFrameThatStartsAtOrAfterItsTime) {
  astro::test::TestGame game;
  Sonda* sonda = nullptr;
  game.loadScene("t", [&](Scene& s) { sonda = &s.createObject("sonda").addComponent<Sonda>(); });
  std::string error;
  auto t = InputTimeline::parse("0 hold Horizontal 1\n0.5 press Jump\n1 release Horizontal\n", "r.txt", error);
  ASSERT_TRUE(t) << error;
  driveScripts(game.engine(), &*t, nullptr);
  // 1.1 s at 60 frames a second is about 66 frames, enough to pass the release in frame 61. The
  // size check below guards the indexing that follows.
  game.stepSeconds(1.1);
  // Frame n starts at (n - 1) / 60 s: the press lands in frame 31, the release in frame 61.
  ASSERT_GE(sonda->jumpDown.size(), 62u);
  // A press lasts one frame: entry 30, which is frame 31, and no other.
  EXPECT_EQ(std::count(sonda->jumpDown.begin(), sonda->jumpDown.end(), true), 1);
  EXPECT_TRUE(sonda->jumpDown[30]);
  EXPECT_EQ(sonda->horizontal[0], 1.0f);
  // Frame 60 starts just before 1 s and still sees the hold; frame 61 starts at 1 s and sees the
  // release.
  EXPECT_EQ(sonda->horizontal[59], 1.0f);
  EXPECT_EQ(sonda->horizontal[60], 0.0f);
}

TEST(InputTimeline, aFileThatIsNoRegularFileIsRefusedWithoutBlocking) {
  std::string error;
  // This device never runs out of bytes, so reading it to the end would not finish.
  EXPECT_FALSE(InputTimeline::load("/dev/zero", error));
  EXPECT_EQ(error, "/dev/zero: not a regular file");
  astro::test::TempDir dir;
  const auto fifo = dir.path() / "route.txt";
  // Opening a pipe for reading normally waits for a writer, and none comes here. The load has to
  // find out what kind of file it is before it can get stuck, or this test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(InputTimeline::load(fifo.string(), error));
  EXPECT_EQ(error, fifo.string() + ": not a regular file");
}

TEST(InputTimeline, namesInQuotesMayHoldBlanksAndKeysMustBeRealKeys) {
  std::string error;
  // Quotes keep a blank inside one name and stop a hash from starting a comment, so "#1" is a name
  // while the text after "Level 1" is dropped.
  auto t = InputTimeline::parse(
      "1 click \"Level 1\"   # a button named with a blank\n"
      "2 key \"Keypad Enter\"\n"
      "3 click \"#1\"\n",
      "r.txt", error);
  ASSERT_TRUE(t) << error;
  ASSERT_EQ(t->events().size(), 3u);
  EXPECT_EQ(t->events()[0].name, "Level 1");
  EXPECT_EQ(t->events()[1].name, "Keypad Enter");
  EXPECT_EQ(t->events()[2].name, "#1");

  struct Case {
    const char* text;
    const char* error;
  };
  // An empty pair of quotes counts as no name and gives the same message as a click with nothing
  // after it. Key names are checked while parsing, so a misspelt key fails before any frame runs.
  const Case faults[] = {
      {"1 click \"Level 1", "r.txt:1: a name in quotes needs its closing quote"},
      {"1 click \"\"", "r.txt:1: \"click\" needs a name"},
      {"1 key Hyperdrive",
       "r.txt:1: no key is named \"Hyperdrive\" (keys go by their SDL names: Escape, Return, Left, Tab)"},
  };
  for (const auto& c : faults) {
    EXPECT_FALSE(InputTimeline::parse(c.text, "r.txt", error));
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(InputTimelineClick, keysReachTheKeyboardSelectionAsRealKeysDo) {
  std::vector<std::string> pressed;
  game.loadScene("Menu", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas");
    for (int i = 0; i < 3; ++i) {
      // The handler takes its own copy of the name, since this string ends with the loop round.
      std::string name = "Level " + std::to_string(i + 1);
      // Heights of 120, 0 and -120 stack the buttons from top to bottom, which gives Down and Up
      // their order.
      ui::createButton(canvas, name, ui::Layout::centered({0.0f, 120.0f - 120.0f * i}, {200, 80}), name)
          .addHandler([&pressed, name] { pressed.push_back(name); });
    }
  });
  std::string error;
  auto timeline = InputTimeline::parse(
      "0.1 key Down\n0.2 key Down\n0.3 key Return\n0.4 key Up\n0.5 key \"Keypad Enter\"\n0.6 click \"Level 3\"\n",
      "t.txt", error);
  ASSERT_TRUE(timeline) << error;
  driveScripts(game.engine(), &*timeline, nullptr);
  game.stepSeconds(1.0);
  // The first Down selects Level 1 and the second Level 2, which Return presses. Up goes back to
  // Level 1 for Keypad Enter. The click then reaches Level 3 by name, wherever the selection
  // stands.
  EXPECT_EQ(pressed, (std::vector<std::string>{"Level 2", "Level 1", "Level 3"}));
}
