// The camera: the orthographic size sets the visible height exactly at any window size, the
// width follows the window's shape, and conversions between world and screen agree.
#include <gtest/gtest.h>

#include "platform/render/RenderTestKit.h"

using namespace astro;
using namespace astro::test;

namespace {

TEST_F(RenderTest, theOrthographicSizeSetsTheVisibleHeightExactlyAtAnyWindowSize) {
  const glm::ivec2 windows[] = {{200, 100}, {100, 200}, {160, 90}, {64, 64}, {333, 77}};
  for (glm::ivec2 w : windows) {
    useTarget(w.x, w.y);
    for (float size : {1.0f, 2.5f, 7.0f}) {
      camera->orthographicSize = size;
      float ppu = float(w.y) / (2 * size);
      // A column exactly as tall as the view and one a pixel shorter at each end, each a tenth
      // of the view wide.
      float halfWidth = float(w.x) / ppu / 2;
      GameObject& full = sprite("white", {-0.5f * halfWidth, 0, 0});
      full.transform().setLocalScale({0.2f * halfWidth, 2 * size, 1});
      GameObject& shorter = sprite("white", {0.5f * halfWidth, 0, 0});
      shorter.transform().setLocalScale({0.2f * halfWidth, 2 * size - 2 / ppu, 1});
      draw();
      int fx = int(camera->worldToScreen(full.transform().position()).x);
      int sx = int(camera->worldToScreen(shorter.transform().position()).x);
      std::string where = std::to_string(w.x) + "x" + std::to_string(w.y) + " size " + std::to_string(size);
      EXPECT_TRUE(sameColor(at(fx, 0), kWhite)) << where;
      EXPECT_TRUE(sameColor(at(fx, w.y - 1), kWhite)) << where;
      EXPECT_TRUE(sameColor(at(sx, 0), kBackground)) << where;
      EXPECT_TRUE(sameColor(at(sx, w.y - 1), kBackground)) << where;
      EXPECT_TRUE(sameColor(at(sx, 1), kWhite)) << where;
      EXPECT_TRUE(sameColor(at(sx, w.y - 2), kWhite)) << where;
      // Not stretched: a unit is as many pixels across as down.
      int run = 0;
      for (int x = 0; x < w.x / 2; ++x) run += sameColor(at(x, w.y / 2), kWhite) ? 1 : 0;
      EXPECT_NEAR(run, 0.2f * halfWidth * ppu, 1.0) << where;
      Bounds seen = camera->visibleArea();
      EXPECT_FLOAT_EQ(seen.size().y, 2 * size) << where;
      EXPECT_FLOAT_EQ(seen.size().x, 2 * size * float(w.x) / float(w.y)) << where;
      full.destroy();
      shorter.destroy();
      game.stepFrames(1);
    }
  }
}

TEST_F(RenderTest, worldAndScreenConversionsAgree) {
  camera->transform().setPosition({3, -2, -10});
  camera->orthographicSize = 2.5f;  // 20 pixels per unit on 200 x 100
  EXPECT_EQ(camera->worldToScreen({3, -2, 0}), glm::vec2(100, 50));
  EXPECT_EQ(camera->worldToScreen({4, -1, 0}), glm::vec2(120, 30));
  EXPECT_EQ(camera->screenToWorld({0, 0}), glm::vec3(-2, 0.5f, 0));
  EXPECT_EQ(camera->worldToViewport({3, -2, 0}), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(camera->viewportToWorld({1, 1}), glm::vec3(8, 0.5f, 0));
  for (glm::vec2 p : {glm::vec2(13, 77), glm::vec2(199, 1), glm::vec2(0, 100)}) {
    glm::vec2 back = camera->worldToScreen(camera->screenToWorld(p));
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  EXPECT_EQ(Camera::main(game.scene()), camera);
}

TEST_F(RenderTest, theVisibleAreaFollowsTheRenderTargetsSize) {
  game.engine().setRenderTarget(nullptr, {1280, 720});
  EXPECT_NEAR(camera->visibleArea().size().x, 10.0f * 1280 / 720, 1e-4f);
  game.engine().setRenderTarget(nullptr, {720, 1280});
  EXPECT_NEAR(camera->visibleArea().size().x, 10.0f * 720 / 1280, 1e-4f);
  EXPECT_NEAR(camera->visibleArea().size().y, 10.0f, 1e-4f);
}

// A least shape: a window taller than it shows more height at the same width, never less width;
// a window at least that wide keeps the height the orthographic size gives, and nothing is
// stretched either way.
TEST_F(RenderTest, aLeastShapeGivesATallerWindowATallerViewOfTheSameWidth) {
  camera->orthographicSize = 5.5f;
  camera->minAspect = 16.0f / 11.0f;
  struct Caso {
    glm::ivec2 janela;
    glm::vec2 vista;  // world units
  };
  const Caso casos[] = {{{1280, 720}, {11.0f * 1280 / 720, 11.0f}},
                        {{2560, 1080}, {11.0f * 2560 / 1080, 11.0f}},
                        {{1024, 768}, {16.0f, 12.0f}},
                        {{720, 1280}, {16.0f, 16.0f * 1280 / 720}},
                        {{1080, 1080}, {16.0f, 16.0f}}};
  for (const Caso& c : casos) {
    useTarget(c.janela.x, c.janela.y);
    const Bounds vista = camera->visibleArea();
    EXPECT_NEAR(vista.size().x, c.vista.x, 1e-3f) << c.janela.x << "x" << c.janela.y;
    EXPECT_NEAR(vista.size().y, c.vista.y, 1e-3f) << c.janela.x << "x" << c.janela.y;
    EXPECT_NEAR(camera->pixelsPerUnit() * vista.size().x, float(c.janela.x), 1e-2f) << "not stretched";
    const glm::vec2 canto = camera->worldToScreen(glm::vec3(vista.min, 0.0f));
    EXPECT_NEAR(canto.x, 0.0f, 1e-2f);
    EXPECT_NEAR(canto.y, float(c.janela.y), 1e-2f);
  }
}

}  // namespace
