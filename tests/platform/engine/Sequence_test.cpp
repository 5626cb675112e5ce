// Timed sequences and repeating timers against the engine clock.
#include <gtest/gtest.h>

#include <cmath>

#include "support/GameFixture.h"

using namespace astro;

namespace {

// The behaviours here start sequences or a repeating timer in start() and write what happens into
// public fields. Each test adds one to a new scene through loadScene, steps the engine by frames
// or seconds, and then reads those fields through a pointer the scene still owns. start() does not
// run until the first stepped frame, so a test can still set a behaviour's fields inside the
// loadScene callback.
class Waiter : public Behaviour {
 public:
  bool afterSeconds = false;
  int framesSeen = 0;
  void start() override {
    startSequence(waitSeconds());
    startSequence(countFrames());
  }
  Sequence waitSeconds() {
    co_await seconds(0.6f);
    afterSeconds = true;
  }
  Sequence countFrames() {
    // The loop has no exit; the sequence lasts for as long as the engine resumes it, adding one to
    // the count at each resume.
    for (;;) {
      co_await nextFrame();
      ++framesSeen;
    }
  }
};

class Nested : public Behaviour {
 public:
  std::vector<std::string> steps;
  void start() override { startSequence(outer()); }
  Sequence inner() {
    steps.push_back("inner begins");
    co_await seconds(0.1f);
    steps.push_back("inner ends");
  }
  Sequence outer() {
    steps.push_back("outer begins");
    // Awaiting a sequence runs it at once up to its own first wait, so "inner begins" is logged in
    // the same frame as "outer begins".
    co_await inner();
    steps.push_back("outer resumes");
  }
};

class Ticker : public Behaviour {
 public:
  std::vector<std::uint64_t> firedInFrame;
  std::vector<double> firedAt;  // scaled time of each call
  float firstDelay = 0, period = 0.5f;
  void start() override {
    // The name is the handle that cancelInvoke and isInvoking take later. The delay and period are
    // read here once, so a test has to set them before the first frame.
    invokeRepeating("Tick", firstDelay, period, [this] {
      firedInFrame.push_back(time().frameCount);
      firedAt.push_back(time().time);
    });
  }
};

}  // namespace

class Sequences : public astro::test::GameTest {};

TEST_F(Sequences, sequenceWaitsItsScaledSecondsAndNotAFrameLess) {
  Waiter* w = nullptr;
  game.loadScene("t", [&](Scene& s) { w = &s.createObject("w").addComponent<Waiter>(); });
  game.stepFrames(1);   // starts in frame 1, at 1/60 s
  game.stepFrames(35);  // 35 more frames: 0.583 s waited
  EXPECT_FALSE(w->afterSeconds);
  // 0.6f is slightly more than 0.6 as a double, so the wait has to tolerate that rounding to end
  // in this frame and not the next.
  game.stepFrames(1);  // 36 frames: 0.6 s
  EXPECT_TRUE(w->afterSeconds);
}

TEST_F(Sequences, timeScaleZeroFreezesSecondWaitsButNotFrameWaits) {
  Waiter* w = nullptr;
  game.loadScene("t", [&](Scene& s) { w = &s.createObject("w").addComponent<Waiter>(); });
  game.stepFrames(1);
  game.setTimeScale(0);
  game.stepSeconds(5);
  EXPECT_FALSE(w->afterSeconds);
  // 5 s is 300 frames; the bound leaves one frame of slack.
  EXPECT_GE(w->framesSeen, 299);
  game.setTimeScale(1);
  game.stepSeconds(0.61);
  EXPECT_TRUE(w->afterSeconds);
}

TEST_F(Sequences, nestedSequenceRunsToItsEndBeforeTheOuterOneGoesOn) {
  Nested* n = nullptr;
  game.loadScene("t", [&](Scene& s) { n = &s.createObject("n").addComponent<Nested>(); });
  game.stepFrames(1);
  EXPECT_EQ(n->steps, (std::vector<std::string>{"outer begins", "inner begins"}));
  game.stepSeconds(0.12);
  EXPECT_EQ(n->steps, (std::vector<std::string>{"outer begins", "inner begins", "inner ends", "outer resumes"}));
}

TEST_F(Sequences, repeatingTimerWithNoFirstDelayFiresInItsFirstFrameAndKeepsItsPeriod) {
  Ticker* t = nullptr;
  game.loadScene("t", [&](Scene& s) { t = &s.createObject("t").addComponent<Ticker>(); });
  game.stepFrames(1);
  ASSERT_EQ(t->firedInFrame, std::vector<std::uint64_t>{1});
  game.stepSeconds(1.0);
  // 0.5 s at 60 frames per second is exactly 30 frames: no drift.
  EXPECT_EQ(t->firedInFrame, (std::vector<std::uint64_t>{1, 31, 61}));
  t->cancelInvoke("Tick");
  game.stepSeconds(2.0);
  EXPECT_EQ(t->firedInFrame.size(), 3u);
  EXPECT_FALSE(t->isInvoking("Tick"));
}

TEST_F(Sequences, repeatingTimerWhosePeriodIsNoWholeNumberOfFramesKeepsItsPhaseOverAThousandPeriods) {
  Ticker* t = nullptr;
  game.loadScene("t", [&](Scene& s) {
    t = &s.createObject("t").addComponent<Ticker>();
    t->period = 0.37f;  // 22.2 frames at 60 frames per second
  });
  // Widened from the float the timer received. A plain 0.37 differs by about 5e-9, which over 1000
  // periods grows to about 5e-6 s, more than the tolerance below.
  const double period = t->period;
  const double frame = astro::test::TestGame::kFrameTime;
  game.stepSeconds(1000 * period + frame / 2);
  ASSERT_EQ(t->firedAt.size(), 1001u) << "the first call and one per period";
  // Call k falls in the first frame that reaches k periods after the timer began: never early,
  // never a frame late, however many periods went before (a timer restarted from "now" would
  // fall further behind with every call).
  const double began = t->firedAt.front();
  for (size_t k = 0; k < t->firedAt.size(); ++k) {
    // Call 1 is due 0.37 s after the first: 22 frames make 0.3667 s, too early, so it falls at 23
    // frames, 0.3833 s, which is 0.0133 s late and still within one frame.
    const double due = began + static_cast<double>(k) * period;
    ASSERT_GE(t->firedAt[k], due - 1e-6) << "call " << k;
    ASSERT_LT(t->firedAt[k], due + frame + 1e-6) << "call " << k;
  }
}

TEST_F(Sequences, repeatingTimerShorterThanAPhysicsStepIsRefusedByName) {
  // NAN needs its own case because every ordered comparison with it is false, so a plain "less
  // than the minimum" check would let it pass.
  for (float period : {0.0f, -1.0f, 0.019f, 1e-30f, NAN}) {
    Ticker* t = nullptr;
    // Emptied each round, so that the single error counted below belongs to this period.
    game.log().clear();
    game.loadScene("t", [&](Scene& s) {
      t = &s.createObject("t").addComponent<Ticker>();
      t->period = period;
    });
    game.stepFrames(3);
    EXPECT_TRUE(t->firedInFrame.empty());
    EXPECT_FALSE(t->isInvoking("Tick"));
    auto errors = game.log().texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << "period " << period;
    EXPECT_NE(errors[0].find("\"Tick\""), std::string::npos) << errors[0];
  }
}

TEST_F(Sequences, timersStopWhilePausedAndGoOnAfter) {
  Ticker* t = nullptr;
  game.loadScene("t", [&](Scene& s) {
    t = &s.createObject("t").addComponent<Ticker>();
    t->firstDelay = 0.5f;
  });
  game.setTimeScale(0);
  game.stepSeconds(3);
  EXPECT_TRUE(t->firedInFrame.empty());
  game.setTimeScale(1);
  // Long enough for the first call at 0.5 s and too short for the second at 1.0 s.
  game.stepSeconds(0.55);
  EXPECT_EQ(t->firedInFrame.size(), 1u);
}
