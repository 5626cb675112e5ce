// The grid layout: fourteen cells of one size, spaced, filled row by row from the top and left
// to right, the block of cells placed by the alignment.
#include "platform/ui/GridLayoutGroup.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiBuilder.h"

using namespace astro;
using GridLayoutGroupTest = astro::test::GameTest;

TEST_F(GridLayoutGroupTest, placesFourteenCellsRowByRowFromTheTop) {
  struct Case {
    const char* what;
    glm::vec2 panel;
    glm::vec2 cell;
    glm::vec2 spacing;
    TextAnchor alignment;
    GridLayoutGroup::Padding padding;
    int perRow;
    glm::vec2 firstCentre;  // world units: the canvas is 1280 x 720 at scale 1, the panel centred
    glm::vec2 step;
  };
  const Case cases[] = {
      // 6 columns fit exactly; 3 rows of 170 need 490 of 600, so the block starts 55 down.
      {"centred block", {1000, 600}, {150, 150}, {20, 20}, TextAnchor::MiddleCenter, {}, 6, {215, 530}, {170, -170}},
      // 7 columns fit in 800 - 20 of padding; the block hugs the upper-left corner.
      {"upper left with padding",
       {800, 400},
       {100, 80},
       {10, 5},
       TextAnchor::UpperLeft,
       {20, 0, 10, 0},
       7,
       {310, 510},
       {110, -85}},
      // All 14 fit in one row with room to spare: 1250 of 1400 wide, centred both ways.
      {"one centred row", {1400, 200}, {80, 80}, {10, 10}, TextAnchor::MiddleCenter, {}, 14, {55, 360}, {90, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<GameObject*> cells;
    game.loadScene("Fases", [&](Scene& s) {
      Panel& page = ui::createPanel(ui::createCanvas(s, "canvas"), "Page-1", ui::Layout::centered({0, 0}, c.panel));
      auto& grid = page.gameObject().addComponent<GridLayoutGroup>();
      grid.cellSize = c.cell;
      grid.spacing = c.spacing;
      grid.childAlignment = c.alignment;
      grid.padding = c.padding;
      ui::createRect(page.gameObject(), "hidden", ui::Layout{}).setActive(false);  // takes no cell
      for (int i = 0; i < 14; ++i) {
        cells.push_back(&ui::createRect(page.gameObject(), "Level " + std::to_string(i + 1), ui::Layout{}));
      }
    });
    game.stepFrames(1);
    for (int i = 0; i < 14; ++i) {
      Rect r = cells[static_cast<size_t>(i)]->getComponent<RectTransform>()->worldRect();
      glm::vec2 want =
          c.firstCentre + c.step * glm::vec2(static_cast<float>(i % c.perRow), static_cast<float>(i / c.perRow));
      EXPECT_NEAR(r.center().x, want.x, 1e-3) << "cell " << i;
      EXPECT_NEAR(r.center().y, want.y, 1e-3) << "cell " << i;
      EXPECT_EQ(r.size(), c.cell) << "cell " << i;
    }
  }
}
