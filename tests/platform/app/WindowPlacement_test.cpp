// The window opens where and as large as it was left, as long as that still fits a display.
#include "platform/app/WindowPlacement.h"

#include <gtest/gtest.h>

// Runs one table of stored placements through choosePlacement against a fixed pair of displays and
// compares position, size and fullscreen flag with the row's expected result. Position and size
// are judged apart, so a row can lose one and keep the other.
TEST(WindowPlacement, theStoredPlaceIsGivenBackOnlyWhenItStillFits) {
  // Side by side the two displays cover x from 0 to 4480: x 2000 is on the second, 5000 is past
  // both, and y 1060 leaves only 20 rows of the first.
  const std::vector<SDL_Rect> displays = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
  const int c = SDL_WINDOWPOS_CENTERED;
  struct Caso {
    const char* what;
    astro::StoredPlacement stored;
    bool sizeGiven;
    astro::WindowPlacement expected;
  };
  const Caso casos[] = {
      {"nothing stored", {}, false, {c, c, 1280, 720, false}},
      {"all stored", {100, 50, 1600, 900, true}, false, {100, 50, 1600, 900, true}},
      {"on the second display", {2000, 100, 800, 600, false}, false, {2000, 100, 800, 600, false}},
      {"a display since unplugged", {5000, 100, 800, 600, false}, false, {c, c, 800, 600, false}},
      {"hanging off the bottom", {100, 1060, 800, 600, false}, false, {c, c, 800, 600, false}},
      {"above the top", {100, -30, 800, 600, false}, false, {c, c, 800, 600, false}},
      {"too small to use", {100, 50, 40, 30, false}, false, {100, 50, 1280, 720, false}},
      {"absurdly large", {100, 50, 100000, 900, false}, false, {100, 50, 1280, 720, false}},
      {"--size wins over the stored size", {100, 50, 1600, 900, false}, true, {100, 50, 1280, 720, false}},
      {"only a size", {std::nullopt, std::nullopt, 1024, 768, false}, false, {c, c, 1024, 768, false}},
  };
  for (const Caso& k : casos) {
    // 1280 by 720 is the size to fall back on: a stored 40 by 30 becomes that, while its x 100 and
    // y 50 stay.
    astro::WindowPlacement p = astro::choosePlacement(k.stored, displays, 1280, 720, k.sizeGiven);
    EXPECT_EQ(p.x, k.expected.x) << k.what;
    EXPECT_EQ(p.y, k.expected.y) << k.what;
    EXPECT_EQ(p.width, k.expected.width) << k.what;
    EXPECT_EQ(p.height, k.expected.height) << k.what;
    EXPECT_EQ(p.fullscreen, k.expected.fullscreen) << k.what;
  }
}
