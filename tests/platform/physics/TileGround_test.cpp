// Ground from tiles: merged outlines and rectangles, and bodies resting and running on a floor.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "platform/physics/detail/Geometry.h"
#include "support/GameFixture.h"

using namespace astro;
using namespace astro::test;

namespace {

// Turns small tile grids into outlines, rectangles and ground objects, and checks shape first and
// behaviour after. Cells are listed row by row from the top, width of them to a row, and a value
// other than zero is solid. The plain tests call tileOutlines and tileRectangles on grids built
// here and measure corners and areas; the scene tests hand such grids to createTileGround, or use
// a ready floor, and watch the colliders made and a box on top. Nothing here checks that the cells
// fill the grid, which one test uses to build a faulty one.
TileGrid gridOf(int width, int height, std::vector<std::uint8_t> cells) {
  TileGrid g;
  g.width = width;
  g.height = height;
  g.cells = std::move(cells);
  return g;
}

struct OutlineCase {
  const char* name;
  TileGrid grid;
  size_t loops;
  size_t corners;  // over all loops
  float area;      // signed: holes count against
};

// In the L, three cells leave one loop of six corners. The ring has an outer loop of area 9 and a
// hole that runs the other way and counts -1, which makes 8. Two cells that meet at a corner must
// stay two loops of four, since a single loop would pass that point twice.
TEST(TileGround, outlinesMergeStraightRunsAndKeepSolidOnTheLeft) {
  const OutlineCase cases[] = {
      {"one tile", gridOf(1, 1, {1}), 1, 4, 1},
      {"a row of fifty", gridOf(50, 1, std::vector<std::uint8_t>(50, 1)), 1, 4, 50},
      {"an L", gridOf(2, 2, {1, 0, 1, 1}), 1, 6, 3},
      {"a step", gridOf(3, 2, {0, 0, 1, 1, 1, 1}), 1, 6, 4},
      {"a ring around a hole", gridOf(3, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}), 2, 8, 8},
      {"two islands", gridOf(5, 1, {1, 1, 0, 1, 1}), 2, 8, 4},
      {"cells touching at a corner", gridOf(2, 2, {1, 0, 0, 1}), 2, 8, 2},
      {"nothing solid", gridOf(3, 2, std::vector<std::uint8_t>(6, 0)), 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto loops = tileOutlines(c.grid);
    ASSERT_EQ(loops.size(), c.loops);
    size_t corners = 0;
    float area = 0;
    for (const auto& loop : loops) {
      // signedArea2 gives twice the area, hence the half. The sign follows the direction of the
      // loop, so a loop the wrong way round makes the total wrong.
      corners += loop.size();
      area += 0.5f * detail::signedArea2(loop);
      // No straight corners left, and no corner twice.
      for (size_t i = 0; i < loop.size(); ++i) {
        // The corner before and the corner after, wrapping round at both ends. The size is added
        // before the 1 is taken off, so index 0 leads to the last corner.
        glm::vec2 a = loop[(i + loop.size() - 1) % loop.size()], b = loop[i], d = loop[(i + 1) % loop.size()];
        // The cross product of the edges into and out of the corner. It is zero when they lie on
        // one line, which means that a run was not merged.
        EXPECT_NE((b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x), 0.0f) << "straight corner " << i;
        for (size_t j = i + 1; j < loop.size(); ++j) EXPECT_NE(loop[i], loop[j]);
      }
    }
    EXPECT_EQ(corners, c.corners);
    EXPECT_FLOAT_EQ(area, c.area);
  }
}

TEST(TileGround, outlinesAreInTheGridsSpaceWithRowsGoingDown) {
  // Column 1, row 1 with tiles of 2 × 0.5 covers x 2 to 4 and y -1 to -0.5, because rows go down
  // from y 0.
  TileGrid g = gridOf(2, 2, {0, 0, 0, 1});  // only the bottom-right cell
  g.tileSize = {2.0f, 0.5f};
  auto loops = tileOutlines(g);
  ASSERT_EQ(loops.size(), 1u);
  std::vector<glm::vec2> expected{{2, -1}, {4, -1}, {4, -0.5f}, {2, -0.5f}};
  auto& loop = loops[0];
  auto start = std::find(loop.begin(), loop.end(), expected[0]);
  ASSERT_NE(start, loop.end());
  // Which corner a loop begins with is left open, so it is turned to begin with the expected one.
  // The order of the corners still has to match.
  std::rotate(loop.begin(), start, loop.end());
  EXPECT_EQ(loop, expected);
}

TEST(TileGround, rectanglesCoverEverySolidCellOnce) {
  const std::pair<const char*, TileGrid> cases[] = {
      {"full block", gridOf(50, 2, std::vector<std::uint8_t>(100, 1))},
      {"ring", gridOf(3, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1})},
      {"stairs", gridOf(3, 3, {1, 0, 0, 1, 1, 0, 1, 1, 1})},
  };
  for (const auto& [name, grid] : cases) {
    SCOPED_TRACE(name);
    auto rects = tileRectangles(grid);
    float area = 0;
    for (const auto& r : rects) area += r.size.x * r.size.y;
    float solid = 0;
    for (auto cell : grid.cells) solid += cell != 0;
    // The sum alone is not enough, as an overlap in one place could hide a gap in another. The
    // count for each cell below rules that out.
    EXPECT_FLOAT_EQ(area, solid);
    // Each solid cell's centre lies in exactly one rectangle, each empty one in none.
    for (int row = 0; row < grid.height; ++row) {
      for (int x = 0; x < grid.width; ++x) {
        // Row 0, column 0 has its centre at (0.5, -0.5). Rectangle edges lie on whole numbers, so
        // no centre falls on an edge and the strict comparisons are clear.
        glm::vec2 centre(static_cast<float>(x) + 0.5f, -static_cast<float>(row) - 0.5f);
        int inside = 0;
        for (const auto& r : rects) {
          inside +=
              std::abs(centre.x - r.centre.x) < 0.5f * r.size.x && std::abs(centre.y - r.centre.y) < 0.5f * r.size.y;
        }
        EXPECT_EQ(inside, grid.solid(x, row) ? 1 : 0) << x << "," << row;
      }
    }
  }
  // Covering each cell once would also hold with one rectangle per tile. This asks for merging: a
  // full block of 100 cells must come out as a single rectangle.
  EXPECT_EQ(tileRectangles(gridOf(50, 2, std::vector<std::uint8_t>(100, 1))).size(), 1u);
}

class TileGroundScene : public GameTest {};

TEST_F(TileGroundScene, aFaultyGridBuildsNoColliderAndSaysWhy) {
  // A grid of 4 × 2 needs eight cells and gets three. The object must still be made, but without a
  // collider, and with one error that names it and gives both numbers.
  TileGrid g = gridOf(4, 2, {1, 1, 1});
  TileGroundOptions options;
  options.name = "Chao_1";
  GameObject& ground = createTileGround(game.scene(), g, options);
  EXPECT_TRUE(ground.getComponents<Collider2D>().empty());
  auto errors = game.log().texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"Chao_1\""), std::string::npos);
  EXPECT_NE(errors[0].find("3 cells for 4 × 2 tiles"), std::string::npos);
}

TEST_F(TileGroundScene, theGroundIsOneColliderTaggedAsAsked) {
  TileGrid islands = gridOf(5, 1, {1, 1, 0, 1, 1});
  TileGroundOptions options;
  options.tag = "chao";
  options.layer = 3;
  GameObject& ground = createTileGround(game.scene(), islands, options);
  EXPECT_EQ(ground.tag, "chao");
  EXPECT_EQ(ground.layer, 3);
  ASSERT_EQ(ground.getComponents<Collider2D>().size(), 1u);
  // Both islands are paths of one edge collider. A collider per island would give a body crossing
  // from one to the other separate contacts with the ground.
  EXPECT_EQ(ground.getComponent<EdgeCollider2D>()->paths().size(), 2u);

  options.trigger = true;
  GameObject& area = createTileGround(game.scene(), islands, options);
  ASSERT_EQ(area.getComponents<Collider2D>().size(), 1u);
  // A trigger area is built from polygons instead of edges, again as one component for both
  // islands.
  EXPECT_TRUE(area.getComponent<PolygonCollider2D>()->isTrigger());
}

TEST_F(TileGroundScene, aBoxOnAFiftyTileFloorStaysAtRest) {
  makeTileFloor(game.scene(), 50);
  GameObject& box = makeBody(game.scene(), "caixa", {10.0f, 0.76f});
  box.addComponent<BoxCollider2D>(glm::vec2(0.8f, 1.5f));
  auto* body = box.getComponent<Rigidbody2D>();
  body->setGravityScale(3.0f);
  body->setFreezeRotation(true);

  game.stepSeconds(1.0);
  glm::vec2 settled = box.transform().position2D();
  // Half the box's height above a floor at y 0, with some room for how Box2D settles a contact.
  // The checks after it are far tighter, because from here on the box must not creep at all.
  EXPECT_NEAR(settled.y, 0.75f, 0.03f);
  game.stepSeconds(2.0);
  EXPECT_NEAR(box.transform().position().x, settled.x, 1e-4f);
  EXPECT_NEAR(box.transform().position().y, settled.y, 1e-4f);
  EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-3f);
}

TEST_F(TileGroundScene, aBoxRunningAcrossTheFloorNeverLeavesItNorStalls) {
  // The floor is two rows deep with an uneven underside, so its outline has corners below
  // but one straight edge on top.
  TileGrid g = gridOf(50, 2, {});
  for (int row = 0; row < 2; ++row) {
    // In the lower row each third cell, from x 0 on, is left empty. The upper row stays full, so
    // the notches show only from below.
    for (int x = 0; x < 50; ++x) g.cells.push_back(row == 0 || x % 3 != 0);
  }
  createTileGround(game.scene(), g);
  GameObject& box = makeBody(game.scene(), "caixa", {0.6f, 0.76f});
  box.addComponent<BoxCollider2D>(glm::vec2(0.8f, 1.5f));
  auto* body = box.getComponent<Rigidbody2D>();
  body->setGravityScale(3.0f);
  body->setFreezeRotation(true);
  game.stepSeconds(0.5);
  float restY = box.transform().position().y;

  box.addComponent<Runner>().speed = 5.5f;
  // Gives the runner a frame to act before the first position is noted, as the loop expects full
  // speed from its first check on.
  game.stepFrames(1);
  float lastX = box.transform().position().x;
  int frames = 0;
  // At x 49 the box's front is at 49.4, still over the floor that ends at 50. The frame limit ends
  // the loop if the box gets stuck.
  while (box.transform().position().x < 49.0f && frames < 1000) {
    game.stepFrames(1);
    ++frames;
    float x = box.transform().position().x;
    // A catch on a seam between tiles would show as a small jump in y or a dip in x speed. Both
    // are checked in every frame, since the end position alone would hide them.
    ASSERT_NEAR(body->velocity().y, 0.0f, 1e-3f) << "at x " << x;
    ASSERT_NEAR(box.transform().position().y, restY, 1e-3f) << "at x " << x;
    ASSERT_GT(body->velocity().x, 5.0f) << "stalled at x " << x;
    ASSERT_GE(x, lastX) << "went back at x " << x;
    lastX = x;
  }
  // About 48 units at a little under 5.5 units/s.
  EXPECT_LT(frames, 60 * 10);
}

}  // namespace
