// The canvas scales from its reference resolution to any window; anchored objects stay where
// their anchors put them, and a click lands on a button exactly inside its rectangle.
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"

using namespace astro;
using CanvasTest = astro::test::GameTest;

TEST_F(CanvasTest, aClickInsideAButtonPressesItAtAnyWindowSizeAndOutsideDoesNot) {
  int presses = 0;
  game.loadScene("Menu", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas", {1280, 720});
    // 200 x 100 units, its lower-right corner 40 units in from the canvas's lower-right corner.
    ui::createButton(canvas, "btnJogar", ui::Layout::at({1, 0}, {-40, 40}, {200, 100}), "JOGAR").addHandler([&] {
      ++presses;
    });
  });
  const glm::ivec2 sizes[] = {{1280, 720}, {1920, 1080}, {800, 480}, {2400, 1080}, {720, 1280}, {1024, 768}};
  for (glm::ivec2 size : sizes) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    game.engine().setRenderTarget(nullptr, size);
    game.stepFrames(1);
    // Matching width and height half each: the scale is the geometric mean of the two ratios.
    float scale = std::sqrt(static_cast<float>(size.x) / 1280.0f * static_cast<float>(size.y) / 720.0f);
    float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    float left = w - 240 * scale, right = w - 40 * scale, top = h - 140 * scale, bottom = h - 40 * scale;
    const glm::vec2 inside[] = {{left + 1, top + 1}, {right - 1, bottom - 1}, {(left + right) / 2, (top + bottom) / 2}};
    const glm::vec2 outside[] = {
        {left - 2, top + 5}, {left + 5, top - 2}, {right + 2, bottom - 5}, {right - 5, bottom + 2}};
    for (glm::vec2 p : inside) {
      presses = 0;
      test::clickPixel(game, p);
      EXPECT_EQ(presses, 1) << "inside at " << p.x << "," << p.y;
    }
    for (glm::vec2 p : outside) {
      presses = 0;
      test::clickPixel(game, p);
      EXPECT_EQ(presses, 0) << "outside at " << p.x << "," << p.y;
    }
  }
}

TEST_F(CanvasTest, scaleFollowsTheMatchBetweenWidthAndHeight) {
  struct Case {
    float match;
    glm::ivec2 view;
    float scale;
  };
  const Case cases[] = {
      {0.0f, {2560, 720}, 2.0f}, {1.0f, {2560, 720}, 1.0f}, {0.5f, {2560, 1440}, 2.0f}, {1.0f, {640, 360}, 0.5f}};
  Canvas* canvas = nullptr;
  game.loadScene("Menu", [&](Scene& s) { canvas = ui::createCanvas(s, "canvas").getComponent<Canvas>(); });
  for (const auto& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    game.engine().setRenderTarget(nullptr, c.view);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_FLOAT_EQ(canvas->size().x * c.scale, static_cast<float>(c.view.x));
  }
  canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(CanvasTest, stretchedAndCornerAnchoredObjectsFollowAResize) {
  GameObject* bar = nullptr;
  GameObject* corner = nullptr;
  game.loadScene("Menu", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas");
    canvas.getComponent<Canvas>()->matchWidthOrHeight = 1.0f;  // height decides: width grows
    bar = &ui::createRect(canvas, "bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 50}});
    corner = &ui::createRect(canvas, "corner", ui::Layout::at({0, 1}, {30, -30}, {60, 60}));
  });
  game.engine().setRenderTarget(nullptr, {2560, 720});
  game.stepFrames(1);
  Rect b = bar->getComponent<RectTransform>()->worldRect();
  EXPECT_FLOAT_EQ(b.x, 10);
  EXPECT_FLOAT_EQ(b.width, 2540);
  EXPECT_FLOAT_EQ(b.y + b.height, 710);
  Rect c = corner->getComponent<RectTransform>()->worldRect();
  EXPECT_FLOAT_EQ(c.x, 30);
  EXPECT_FLOAT_EQ(c.y + c.height, 690);

  // Moving an object by its transform moves its anchored position, which then survives a resize.
  corner->transform().setPosition(corner->transform().position() + glm::vec3(100, 0, 0));
  game.engine().setRenderTarget(nullptr, {1280, 1440});
  game.stepFrames(1);
  c = corner->getComponent<RectTransform>()->worldRect();
  EXPECT_FLOAT_EQ(c.x, 2 * 130);  // the canvas now doubles everything
  EXPECT_FLOAT_EQ(c.y + c.height, 1440 - 2 * 30);
}
