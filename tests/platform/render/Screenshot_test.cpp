// The headless screenshot: the one binary writes a PNG of the asked frame with no window.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/GameFixture.h"

namespace {

TEST(Screenshot, aHeadlessRunWritesThePngOfTheAskedFrameAtTheAskedSize) {
  astro::test::TempDir dir;
  auto shot = dir.path() / "quadro.png";
  std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY \"") + ASTRO_BINARY +
                        "\" --headless --data-dir \"" + dir.path().string() + "\" --frames 5 --screenshot \"" +
                        shot.string() + "\" --at-frame 3 --size 320x180 > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(std::filesystem::exists(shot));
  SDL_Surface* image = IMG_Load(shot.string().c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 320);
  EXPECT_EQ(image->h, 180);
  SDL_FreeSurface(image);
}

}  // namespace
