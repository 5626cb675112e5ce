// Sprites on screen: mirroring by a half turn or a negative scale, tilt, pivot, bounds, sorting,
// the scrolling material and the placeholder for a missing frame. Read from drawn pixels.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestKit.h"

using namespace astro;
using namespace astro::test;

namespace {

// Places sprites in the fixture's scene, draws a frame and reads single pixels whose colour tells
// where each part of the picture landed; bounds and the renderer's counters are checked directly.
// At 10 pixels per unit the origin is pixel (100, 50), and smaller rows are higher up. Tests that
// loop over cases either set every value again or remove their objects and step a frame, so one
// case does not show in the next. MirrorCase is one row of the mirroring table: the transform to
// apply and whether the picture should come out mirrored.
struct MirrorCase {
  const char* name;
  glm::vec3 euler;
  glm::vec3 scale;
  bool flipX;
  bool parentTurned;
  bool mirrored;
};

// Joins the drawing fixture to the table, so every row runs in a scene set up afresh.
class SpriteMirror : public RenderTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(SpriteMirror, drawsTheSpriteMirroredAboutItsPivotExactlyWhenTheTransformMirrors) {
  const MirrorCase& c = GetParam();
  GameObject& o = sprite("lr");
  if (c.parentTurned) {
    GameObject& parent = game.scene().createObject("pai");
    parent.transform().setEulerAngles({0, 180, 0});
    o.transform().setParent(&parent.transform(), false);
  }
  // Set after the parent is attached, so the table's rotation and scale are the child's own, under
  // whatever the parent does.
  o.transform().setLocalEulerAngles(c.euler);
  o.transform().setLocalScale(c.scale);
  o.getComponent<SpriteRenderer>()->flipX = c.flipX;
  draw();
  // The pivot is the left edge of a 2 x 1 sprite at the origin, pixel (100, 50).
  if (c.mirrored) {
    // Mirrored, the 20-pixel picture covers 80 to 100: red from 90 next to the pivot, blue beyond
    // it. The samples sit in the middle of each half, away from soft edges, and the third checks
    // that nothing stays on the other side.
    EXPECT_TRUE(sameColor(at(95, 50), kRed)) << c.name;
    EXPECT_TRUE(sameColor(at(85, 50), kBlue)) << c.name;
    EXPECT_TRUE(sameColor(at(105, 50), kBackground)) << c.name;
  } else {
    // Unmirrored it covers 100 to 120, red up to 110 and then blue.
    EXPECT_TRUE(sameColor(at(105, 50), kRed)) << c.name;
    EXPECT_TRUE(sameColor(at(115, 50), kBlue)) << c.name;
    EXPECT_TRUE(sameColor(at(95, 50), kBackground)) << c.name;
  }
}

// A half turn about y and a negative x scale each reverse left and right, so the two together
// cancel, as do a turned parent and a child turned back. A negative y scale swaps only top and
// bottom, which leaves the two side-by-side colours where they were.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SpriteMirror,
    ::testing::Values(MirrorCase{"plain", {0, 0, 0}, {1, 1, 1}, false, false, false},
                      MirrorCase{"half turn about y", {0, 180, 0}, {1, 1, 1}, false, false, true},
                      MirrorCase{"scale x -1", {0, 0, 0}, {-1, 1, 1}, false, false, true},
                      MirrorCase{"flipX", {0, 0, 0}, {1, 1, 1}, true, false, true},
                      MirrorCase{"half turn and scale x -1", {0, 180, 0}, {-1, 1, 1}, false, false, false},
                      MirrorCase{"scale y -1 only", {0, 0, 0}, {1, -1, 1}, false, false, false},
                      MirrorCase{"parent turned about y", {0, 0, 0}, {1, 1, 1}, false, true, true},
                      MirrorCase{"parent turned, child turned back", {0, 180, 0}, {1, 1, 1}, false, true, false}),
    [](const auto& param) {
      std::string n = param.param.name;
      for (char& ch : n) {
        // GoogleTest takes only letters, digits and underscores in these names, so "scale x -1"
        // becomes "scale_x__1". The cast is needed because isalnum is undefined for negative char
        // values.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST_F(RenderTest, aTiltAboutZTurnsTheSpriteCounterClockwise) {
  for (float degrees : {30.0f, -30.0f, 90.0f}) {
    GameObject& bar = sprite("bar");
    bar.transform().setEulerAngles({0, 0, degrees});
    draw();
    // 1.5 units along the turned bar is white; the same distance along the unturned bar is not.
    float r = glm::radians(degrees);
    // At 30 degrees the point is (1.30, 0.75), and the one a clockwise turn would reach is (1.30,
    // -0.75). The bar is only 0.4 units thick, so it cannot touch both.
    glm::vec2 along = camera->worldToScreen({1.5f * std::cos(r), 1.5f * std::sin(r), 0});
    glm::vec2 mirrored = camera->worldToScreen({1.5f * std::cos(r), -1.5f * std::sin(r), 0});
    EXPECT_TRUE(sameColor(at(int(along.x), int(along.y)), kWhite)) << degrees;
    EXPECT_TRUE(sameColor(at(int(mirrored.x), int(mirrored.y)), kBackground)) << degrees;
    EXPECT_TRUE(sameColor(at(115, 50), kBackground)) << degrees;
    bar.destroy();
    // A frame runs so that the destroyed bar is gone before the next angle. The 30 degree bar
    // would lie exactly on the point that must be empty at -30.
    game.stepFrames(1);
  }
}

TEST_F(RenderTest, boundsAreTheTransformedSpriteInWorldUnits) {
  // The frame is 2 x 1 with its pivot at the middle of its left edge. At (1, 1) it spans x 1 to 3
  // and y 0.5 to 1.5; scaled by (2, 3) it is 4 x 3, so x 1 to 5 and y -0.5 to 2.5. The half turn
  // puts it left of the pivot, and the quarter turn stands it upright with width and height
  // exchanged.
  struct Case {
    glm::vec3 position, euler, scale;
    Bounds expected;
  } cases[] = {
      {{1, 1, 0}, {0, 0, 0}, {1, 1, 1}, {{1, 0.5f}, {3, 1.5f}}},
      {{1, 1, 0}, {0, 0, 0}, {2, 3, 1}, {{1, -0.5f}, {5, 2.5f}}},
      {{1, 1, 0}, {0, 180, 0}, {1, 1, 1}, {{-1, 0.5f}, {1, 1.5f}}},
      {{0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {{-0.5f, 0}, {0.5f, 2}}},
  };
  GameObject& o = sprite("lr");
  auto* r = o.getComponent<SpriteRenderer>();
  for (const Case& c : cases) {
    o.transform().setPosition(c.position);
    o.transform().setEulerAngles(c.euler);
    o.transform().setLocalScale(c.scale);
    Bounds b = r->bounds();
    EXPECT_NEAR(b.min.x, c.expected.min.x, 1e-4f);
    EXPECT_NEAR(b.min.y, c.expected.min.y, 1e-4f);
    EXPECT_NEAR(b.max.x, c.expected.max.x, 1e-4f);
    EXPECT_NEAR(b.max.y, c.expected.max.y, 1e-4f);
  }
  // The object still has the last case's quarter turn, so its width is the frame's height, 1, and
  // not 2.
  EXPECT_NEAR(r->bounds().size().x, 1.0f, 1e-4f);  // the width a parallax layer measures
}

TEST_F(RenderTest, sortingLayerBeatsOrderBeatsDepthBeatsRegistration) {
  // The later rows set a lower rule against a higher one: a is nearer at z -5 but loses to b's
  // order 1, and b's order 9 loses to a's Foreground layer.
  struct Case {
    const char* name;
    std::string layerA, layerB;
    int orderA, orderB;
    float zA, zB;
    bool aInFront;
  } cases[] = {
      {"later registered in front", "Default", "Default", 0, 0, 0, 0, false},
      {"higher order in front", "Default", "Default", 1, 0, 0, 0, true},
      {"nearer z in front", "Default", "Default", 0, 0, -1, 0, true},
      {"order beats z", "Default", "Default", 0, 1, -5, 0, false},
      {"layer beats order", "Foreground", "Default", 0, 9, 0, 0, true},
      {"background layer behind", "Background", "Default", 9, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    // a is created before b, which is what decides the first case, where all else is equal.
    GameObject& a = sprite("lrc", {0, 0, c.zA});
    GameObject& b = sprite("lrc", {0, 0, c.zB});
    // The pivot is in the middle, so the half turn leaves b exactly over a with the colours
    // exchanged.
    b.transform().setEulerAngles({0, 180, 0});  // b shows blue where a shows red
    auto* ra = a.getComponent<SpriteRenderer>();
    auto* rb = b.getComponent<SpriteRenderer>();
    ra->setSortingLayerName(c.layerA);
    rb->setSortingLayerName(c.layerB);
    ra->sortingOrder = c.orderA;
    rb->sortingOrder = c.orderB;
    draw();
    // This pixel is in the left half of both sprites, so its colour names the one on top.
    EXPECT_TRUE(sameColor(at(95, 50), c.aInFront ? kRed : kBlue)) << c.name;
    a.destroy();
    b.destroy();
    game.stepFrames(1);
  }
}

TEST_F(RenderTest, theMaterialOffsetScrollsThePictureAndWrapsItRound) {
  GameObject& o = sprite("lrc");  // x from -1 to 1: pixels 90 to 110
  Material& m = o.getComponent<SpriteRenderer>()->material();
  // Across the sprite u runs from 0 to 1; the picture is read at u * scale + offset, wrapped into
  // 0 to 1, with red below 0.5. For offset 0.25, pixel 91 has u 0.075 and reads 0.325, red; pixel
  // 109 has u 0.975 and reads 1.225, wrapped to 0.225, red again. A scale of 2 shows the picture
  // twice, so the colours alternate.
  struct Case {
    glm::vec2 offset, scale;
    glm::ivec4 at91, at99, at101, at109;
  } cases[] = {
      {{0, 0}, {1, 1}, kRed, kRed, kBlue, kBlue},    {{0.5f, 0}, {1, 1}, kBlue, kBlue, kRed, kRed},
      {{1.5f, 0}, {1, 1}, kBlue, kBlue, kRed, kRed}, {{-0.5f, 0}, {1, 1}, kBlue, kBlue, kRed, kRed},
      {{0, 0}, {2, 1}, kRed, kBlue, kRed, kBlue},    {{0.25f, 0}, {1, 1}, kRed, kBlue, kBlue, kRed},
  };
  for (const Case& c : cases) {
    m.setTextureOffset("_MainTex", c.offset);
    m.setTextureScale("_MainTex", c.scale);
    draw();
    EXPECT_TRUE(sameColor(at(91, 50), c.at91)) << c.offset.x << " x" << c.scale.x;
    EXPECT_TRUE(sameColor(at(99, 50), c.at99)) << c.offset.x << " x" << c.scale.x;
    EXPECT_TRUE(sameColor(at(101, 50), c.at101)) << c.offset.x << " x" << c.scale.x;
    EXPECT_TRUE(sameColor(at(109, 50), c.at109)) << c.offset.x << " x" << c.scale.x;
  }
  m.setTextureOffset("_BumpMap", {1, 1});
  // A texture name the material lacks is logged, one line for the one call.
  EXPECT_EQ(game.log().count("MATERIAL HAS NO TEXTURE \"_BumpMap\""), 1);
}

TEST_F(RenderTest, colourAlphaAndSwitchingOffChangeWhatIsDrawn) {
  GameObject& o = sprite("white");
  auto* r = o.getComponent<SpriteRenderer>();
  r->color = {1, 0, 0, 0.5f};
  draw();
  // Half red over the background (8, 10, 24) gives about (131, 5, 12); the wider tolerance leaves
  // room for rounding.
  EXPECT_TRUE(sameColor(at(100, 50), {(255 + 8) / 2, 5, 12, 255}, 3));
  r->setEnabled(false);
  draw();
  EXPECT_TRUE(sameColor(at(100, 50), kBackground));
  // The renderer is switched on again first, so the last check rests on the inactive object alone.
  r->setEnabled(true);
  o.setActive(false);
  draw();
  EXPECT_TRUE(sameColor(at(100, 50), kBackground));
}

TEST_F(RenderTest, aMissingFrameIsReportedOnceAndDrawnAsAPlaceholder) {
  GameObject& o = game.scene().createObject("semQuadro");
  // The missing frame reaches one renderer at creation and the other through its setter, and two
  // frames are drawn, yet the log must hold a single line.
  o.addComponent<SpriteRenderer>(Sprite::find(atlas, "nada"));
  o.addComponent<SpriteRenderer>().setSprite(Sprite::find(atlas, "nada"));
  draw();
  draw();
  std::string line = "ATLAS " + atlas->name() + " HAS NO FRAME \"nada\"";
  EXPECT_EQ(game.log().count(line), 1);
  // One unit square centred on the origin: magenta top-left and bottom-right quarters.
  EXPECT_TRUE(sameColor(at(97, 47), {255, 0, 255, 255}));
  // The square covers pixels 95 to 105 each way; this one is in its top right quarter, which is
  // black.
  EXPECT_TRUE(sameColor(at(103, 47), {0, 0, 0, 255}));
  EXPECT_GE(game.scene().system<RenderSystem>().stats().placeholders, 1);
}

TEST_F(RenderTest, spritesOutOfViewAreNotDrawn) {
  for (int i = 0; i < 10; ++i) sprite("white", {i * 3.0f, 0, 0});
  draw();
  const RenderStats& stats = game.scene().system<RenderSystem>().stats();
  // The sprite at x = 9 spans 8.5 to 9.5 and is in view; the next, at 12, starts at 11.5, beyond
  // the edge at 10.
  EXPECT_EQ(stats.drawn, 4);  // x = 0, 3, 6, 9 reach into the view (-10 to 10)
  EXPECT_EQ(stats.culled, 6);
}

}  // namespace

namespace {

TEST_F(RenderTest, anObjectKeptAcrossASceneLoadIsStillDrawn) {
  GameObject& kept = sprite("white");
  game.engine().keepAcrossLoads(kept);
  // The new scene brings a camera of its own. Its size is left at the default, which does not
  // matter here because the origin stays in the middle of the picture.
  game.loadScene("outra", [](Scene& s) { s.createObject("MainCamera").addComponent<Camera>(); });
  draw();
  EXPECT_TRUE(sameColor(at(100, 50), kWhite));
}

}  // namespace

namespace {

TEST_F(RenderTest, theViewIsNotClearedUnderAFirstLayerThatCoversItOpaquely) {
  // A green unlike both the grey sprite and the usual background shows where the view was cleared
  // and left bare.
  camera->background = Color::bytes(0, 80, 0);
  GameObject& fundo = sprite("grey");  // 1 x 1 unit, opaque; the view is 20 x 10
  // 25 x 25 units reaches past the 20 x 10 view on all sides.
  fundo.transform().setLocalScale({25.0f, 25.0f, 1.0f});
  const RenderStats& stats = game.scene().system<RenderSystem>().stats();
  draw();
  EXPECT_TRUE(stats.cleared) << "its copy is not made yet";
  draw();
  // stats is a reference to the system's own counters, so it shows the latest draw without being
  // fetched again.
  EXPECT_FALSE(stats.cleared);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{199, 99}, std::pair{100, 50}}) {
    EXPECT_TRUE(sameColor(at(x, y), glm::ivec4(100, 100, 100, 255))) << x << ", " << y;
  }
  // Anything short of that clears first; the left edge's middle shows what is there.
  struct Case {
    const char* name;
    std::function<void()> change;
    glm::ivec4 atLeft;
  };
  SpriteRenderer& r = *fundo.getComponent<SpriteRenderer>();
  // half is grey 100 at half strength over the green: (50, 90, 50).
  const glm::ivec4 grey{100, 100, 100, 255}, green{0, 80, 0, 255}, half{50, 90, 50, 255};
  // The sprite turned by 10 degrees still covers the whole view, so the left edge stays grey, but
  // the view is cleared all the same. At 19 units wide it spans -9.5 to 9.5, and moved by 8 it
  // starts at -4.5; both leave the left edge at -10 bare.
  for (const Case& c : {Case{"translucent", [&] { r.color.a = 0.5f; }, half},
                        Case{"turned",
                             [&] {
                               fundo.transform().setEulerAngles({0.0f, 0.0f, 10.0f});
                             },
                             grey},
                        Case{"short of the view's width",
                             [&] {
                               fundo.transform().setLocalScale({19.0f, 25.0f, 1.0f});
                             },
                             green},
                        Case{"moved off to the right",
                             [&] {
                               fundo.transform().setPosition({8.0f, 0.0f, 0.0f});
                             },
                             green}}) {
    c.change();
    // Drawn twice because the first frame after a change may clear only for want of a copy; the
    // second shows the effect of the change itself.
    draw();
    draw();
    EXPECT_TRUE(stats.cleared) << c.name;
    EXPECT_TRUE(sameColor(at(0, 50), c.atLeft, 3)) << c.name;
    // Everything is put back, so each case differs from the covering sprite in one way only.
    r.color.a = 1.0f;
    fundo.transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    fundo.transform().setLocalScale({25.0f, 25.0f, 1.0f});
    fundo.transform().setPosition({0.0f, 0.0f, 0.0f});
  }
}

}  // namespace
