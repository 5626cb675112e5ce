// Tile layers: cells in the world, drawing only what is in view, the fading colour and hiding.
#include "platform/render/Tilemap.h"

#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestKit.h"
#include "platform/render/TilemapRenderer.h"

using namespace astro;
using namespace astro::test;

namespace {

// Renders a small tile layer through the offscreen camera and checks the result by reading back
// pixels. SetUp builds a two-frame picture, white then blue, cuts it into an atlas at 10 pixels
// per unit, and fills a 4 by 2 map with a white row 0 and a blue row 1. The tests then change the
// map, its colour, the renderer or the camera, call draw(), and compare pixels, the renderer's
// tile count or the log.
class TilemapTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SDL_Surface* image = makeImage(20, 10, {{0, 0, 10, 10, Color::white()}, {10, 0, 10, 10, Color::bytes(0, 0, 255)}});
    // The running test's name goes into the atlas name, which keeps atlases, and log lines that
    // quote them, distinct between tests.
    tileset =
        Atlas::fromSurface(std::string("tiles-") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                           image, {{"0", 0, 0, 10, 10}, {"1", 10, 0, 10, 10}}, 10.0f);
    SDL_FreeSurface(image);
    GameObject& o = game.scene().createObject("chao");
    map = &o.addComponent<Tilemap>(4, 2, tileset);
    renderer = &o.addComponent<TilemapRenderer>();
    for (int x = 0; x < 4; ++x) {
      map->setTile(x, 0, 0);
      map->setTile(x, 1, 1);
    }
  }
  std::shared_ptr<const Atlas> tileset;
  Tilemap* map = nullptr;
  TilemapRenderer* renderer = nullptr;
};

TEST_F(TilemapTest, rowZeroIsTheTopRowBelowTheObjectsPosition) {
  draw();
  // The layer covers x 0..4 and y -2..0: pixels 100..140 across, 50..70 down.
  EXPECT_TRUE(sameColor(at(105, 55), kWhite));
  EXPECT_TRUE(sameColor(at(135, 65), kBlue));
  EXPECT_TRUE(sameColor(at(95, 55), kBackground));
  EXPECT_TRUE(sameColor(at(105, 45), kBackground));
  EXPECT_TRUE(sameColor(at(145, 55), kBackground));
  // Rows count downwards from the object, so y -1.5 lies in row 1 and x 3.5 in column 3. A point
  // left of the layer gives no cell instead of a clamped one.
  auto cell = map->worldToCell({3.5f, -1.5f});
  ASSERT_TRUE(cell.has_value());
  EXPECT_EQ(*cell, glm::ivec2(3, 1));
  EXPECT_FALSE(map->worldToCell({-0.5f, -0.5f}).has_value());
  Bounds b = map->cellBounds(3, 1);
  EXPECT_EQ(b.min, glm::vec2(3, -2));
  EXPECT_EQ(b.max, glm::vec2(4, -1));
}

TEST_F(TilemapTest, theColoursAlphaFadesTheWholeLayerAndSwitchingOffHidesIt) {
  map->setColor({1, 1, 1, 0.5f});
  draw();
  // White at alpha 0.5 over the background: red is (255 + 8) / 2 = 131. The tolerance of 3 absorbs
  // rounding.
  glm::ivec4 half{(255 + 8) / 2, (255 + 10) / 2, (255 + 24) / 2, 255};
  EXPECT_TRUE(sameColor(at(105, 55), half, 3));
  EXPECT_TRUE(sameColor(at(135, 55), half, 3));
  map->setColor({1, 1, 1, 0});
  draw();
  EXPECT_TRUE(sameColor(at(105, 55), kBackground));
  // The colour goes back to opaque first, so the empty pixel below can only come from the disabled
  // renderer, not from alpha 0.
  map->setColor(Color::white());
  renderer->setEnabled(false);
  draw();
  EXPECT_TRUE(sameColor(at(105, 55), kBackground));
  renderer->setEnabled(true);
  draw();
  EXPECT_TRUE(sameColor(at(105, 55), kWhite));
}

TEST_F(TilemapTest, neighbouringTilesMeetWithoutSeamsAtAnyZoom) {
  // At size 5 a tile is exactly 10 pixels wide; at 4.3 it is about 11.6, so tile borders fall
  // inside pixels, where a gap would let the background through.
  for (float size : {5.0f, 4.3f, 3.7f, 2.9f}) {
    camera->orthographicSize = size;
    draw();
    // Starting 0.05 units inside the outer edges keeps partly covered edge pixels out of the scan
    // along row 0.
    glm::vec2 left = camera->worldToScreen({0.05f, -0.5f, 0});
    glm::vec2 right = camera->worldToScreen({3.95f, -0.5f, 0});
    for (int x = int(std::ceil(left.x)); x < int(right.x); ++x) {
      ASSERT_TRUE(sameColor(at(x, int(left.y)), kWhite)) << "size " << size << " x " << x;
    }
  }
}

TEST_F(TilemapTest, onlyTilesInViewAreDrawn) {
  map->resize(200, 30);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 200; ++x) map->setTile(x, y, (x + y) % 2);
  }
  // Centres the 200 by 30 layer on the origin, so it overhangs the view on every side.
  game.scene().findByName("chao")->transform().setPosition({-100, 15, 0});
  draw();
  // The view is 20 x 10 units; edges that touch a cell count it.
  int tiles = game.scene().system<RenderSystem>().stats().tiles;
  // 20 x 10 = 200 tiles fill the view exactly; the upper limit of 231 leaves room for one extra
  // column and row, far below the 6000 cells in the map.
  EXPECT_GE(tiles, 200);
  EXPECT_LE(tiles, 21 * 11);
}

TEST_F(TilemapTest, aTileTheTilesetLacksIsReportedOnceAndShownAsAPlaceholder) {
  map->setTile(0, 0, 7);
  draw();
  // The second draw meets the missing tile again, which would raise the count to 2 if it were
  // reported per frame.
  draw();
  EXPECT_EQ(game.log().count("TILESET " + tileset->name() + " HAS NO TILE 7"), 1);
  EXPECT_TRUE(sameColor(at(102, 52), {255, 0, 255, 255}));
}

}  // namespace
