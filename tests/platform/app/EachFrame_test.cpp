// The frame loop that the desktop runs itself and the browser drives: every frame until the
// step says the run is over, then the end once; a frame that throws ends the run as a failure
// with its fault logged (in a page, an exception out of a frame would stop it dead).
#include "platform/app/EachFrame.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/Log.h"

using namespace astro;

TEST(EachFrame, stepsUntilTheRunIsOverThenEndsOnceAndAThrowingFrameEndsIt) {
  EXPECT_FALSE(detail::frameLoopOutlivesCaller());  // the desktop's loop returns at its end
  std::vector<std::string> seen;
  int frames = 0;
  detail::runEachFrame(
      [&] {
        seen.push_back("frame");
        return ++frames < 3;
      },
      [&](bool failed) { seen.push_back(failed ? "failed" : "end"); });
  EXPECT_EQ(seen, (std::vector<std::string>{"frame", "frame", "frame", "end"}));

  LogCapture capture;
  seen.clear();
  detail::runEachFrame(
      [&]() -> bool {
        seen.push_back("frame");
        throw std::runtime_error("a broken frame");
      },
      [&](bool failed) { seen.push_back(failed ? "failed" : "end"); });
  EXPECT_EQ(seen, (std::vector<std::string>{"frame", "failed"}));
  const auto errors = capture.texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "FRAME FAILED a broken frame");
}
