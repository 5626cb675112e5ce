// Atlas frames whose pivot the art tools wrote from the top-left corner, y down.
#include <gtest/gtest.h>

#include "platform/render/Atlas.h"

// A pivot written as a pair counts y from the top of the frame, and parse flips it while x stays
// as written; a frame with no pivot gets its centre.
TEST(AtlasPivot, aTopLeftPivotPairIsTurnedIntoTheBottomLeftPivot) {
  auto atlas = astro::Atlas::parse(R"({"image": "a.png", "frames": {
      "bala/fly/0": {"x": 0, "y": 0, "w": 10, "h": 10, "pivot": [0.25, 0.75]},
      "centro": {"x": 10, "y": 0, "w": 10, "h": 10}}})",
                                   ".", "teste");
  ASSERT_TRUE(atlas);
  const auto& f = atlas->frame(atlas->findFrame("bala/fly/0"));
  EXPECT_FLOAT_EQ(f.pivot.x, 0.25f);
  // 1 - 0.75 = 0.25.
  EXPECT_FLOAT_EQ(f.pivot.y, 0.25f);
  EXPECT_EQ(atlas->frame(atlas->findFrame("centro")).pivot, glm::vec2(0.5f));
  // A lone number is not a pair, so parse throws instead of falling back to the centre.
  EXPECT_THROW(astro::Atlas::parse(R"({"image": "a.png", "frames": {"x": {"x": 0, "y": 0, "w": 1, "h": 1,
      "pivot": 0.5}}})",
                                   ".", "teste"),
               std::runtime_error);
}
