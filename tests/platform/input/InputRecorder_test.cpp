// Recording a run: what the player pressed comes back as a timeline that replays it.
#include "platform/input/InputRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "platform/input/InputTimeline.h"
#include "support/GameFixture.h"

namespace {

using Action = astro::InputEvent::Action;

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(InputRecorder, writesDeviceTouchClicksAndMenuMovesAsATimelineOfTheirFrames) {
  astro::test::TestGame game;
  game.loadScene("vazia", [](astro::Scene& s) { s.createObject("nada"); });
  const auto file = game.dataDir() / "rec.txt";
  std::string error;
  auto recorder = astro::InputRecorder::open(file.string(), 60, error);
  ASSERT_TRUE(recorder) << error;
  recorder->attach(game.input());
  std::function<void()> inFrame;  // what the interface does inside the next frame
  game.engine().setBeforeFrame([&](astro::Engine& e) {
    recorder->beforeFrame(e.input(), e.time().unscaledTime);
    if (inFrame) std::exchange(inFrame, nullptr)();
  });
  astro::Input& input = game.input();
  using Source = astro::Input::Source;

  game.stepFrames(6);  // frame 7 starts at 0.1 s
  input.setAxis(Source::Device, "Horizontal", -0.75f);
  input.setButton(Source::Virtual, "Jump", true);  // an on-screen button held
  game.stepFrames(3);
  input.setButton(Source::Virtual, "Jump", false);
  input.setKey("Escape", true);                    // held over several frames: one key event
  inFrame = [&] { input.noteClick("btnJogar"); };  // the interface reports a pointer's click
  game.stepFrames(3);
  input.setKey("Escape", false);
  input.pressNavigation(astro::NavCommand::Submit);  // a gamepad's A in a menu
  input.setAxis(Source::Device, "Horizontal", 0.0f);
  game.stepFrames(1);
  ASSERT_TRUE(recorder->finish());

  auto timeline = astro::InputTimeline::parse(read(file), file.string(), error);
  ASSERT_TRUE(timeline) << error << "\n" << read(file);
  struct Esperado {
    double time;
    Action action;
    std::string name;
    float value;
  };
  const double f = 1.0 / 60.0;
  const Esperado esperados[] = {
      {6 * f, Action::Hold, "Horizontal", -0.75f}, {6 * f, Action::Hold, "Jump", 1.0f},
      {9 * f, Action::Release, "Jump", 1.0f},      {9 * f, Action::Key, "Escape", 1.0f},
      {9 * f, Action::Click, "btnJogar", 1.0f},    {12 * f, Action::Release, "Horizontal", 1.0f},
      {12 * f, Action::Key, "Return", 1.0f},
  };
  ASSERT_EQ(timeline->events().size(), std::size(esperados)) << read(file);
  for (size_t i = 0; i < std::size(esperados); ++i) {
    const auto& e = timeline->events()[i];
    EXPECT_NEAR(e.time, esperados[i].time, 2e-6) << i;
    EXPECT_LE(e.time, esperados[i].time + 1e-9) << i;  // never after the frame's start
    EXPECT_EQ(e.action, esperados[i].action) << i;
    EXPECT_EQ(e.name, esperados[i].name) << i;
    EXPECT_EQ(e.value, esperados[i].value) << i;
  }
}
