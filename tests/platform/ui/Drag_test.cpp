// Dragging: past a few pixels a held pointer drags the nearest drag handler with its press
// position and present position; a button under the press then gets no click.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiBuilder.h"

using namespace astro;
using DragTest = astro::test::GameTest;

namespace {
// Stands for a page swiper: records what it is told.
class Swiper : public Component, public DragHandler, public EndDragHandler {
 public:
  std::vector<UiPointer> drags;
  std::vector<UiPointer> ends;
  void onDrag(const UiPointer& p) override { drags.push_back(p); }
  void onEndDrag(const UiPointer& p) override { ends.push_back(p); }
};
}  // namespace

TEST_F(DragTest, dragAndEndOfDragCarryThePressAndPointerPositions) {
  Swiper* swiper = nullptr;
  int clicks = 0;
  game.loadScene("Fases", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas");
    auto& holder = ui::createPanel(canvas, "levelHolder", ui::Layout::stretch());
    swiper = &holder.gameObject().addComponent<Swiper>();
    ui::createButton(holder.gameObject(), "Level 1", ui::Layout::centered({0, 0}, {200, 200}), "1").addHandler([&] {
      ++clicks;
    });
  });
  Input& in = game.input();
  // Pixels are y down; world positions y up, so pixel row 300 of 720 is world y 420.
  in.pointerDown(0, {640, 300});
  in.pointerMove(0, {634, 300});
  game.stepFrames(1);
  EXPECT_TRUE(swiper->drags.empty()) << "6 pixels is not a drag yet";
  in.pointerMove(0, {600, 300});
  in.pointerMove(0, {400, 310});
  game.stepFrames(1);
  ASSERT_EQ(swiper->drags.size(), 2u);
  EXPECT_EQ(swiper->drags[0].position, glm::vec2(600, 420));
  EXPECT_EQ(swiper->drags[1].position, glm::vec2(400, 410));
  EXPECT_EQ(swiper->drags[1].pressPosition, glm::vec2(640, 420));
  in.pointerUp(0, {400, 310});
  game.stepFrames(1);
  ASSERT_EQ(swiper->ends.size(), 1u);
  EXPECT_EQ(swiper->ends[0].pressPosition, glm::vec2(640, 420));
  EXPECT_EQ(swiper->ends[0].position, glm::vec2(400, 410));
  EXPECT_EQ(clicks, 0) << "a swipe over an icon does not open it";

  // A short wobble is still a click, and no drag.
  in.pointerDown(0, {640, 360});
  in.pointerMove(0, {645, 362});
  in.pointerUp(0, {645, 362});
  game.stepFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(swiper->ends.size(), 1u);
}
