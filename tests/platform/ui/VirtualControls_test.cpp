// The on-screen controls: held by pointers (several at once), feeding only the virtual view,
// each button driving what the game's controls table gives its name; shown on touch screens or
// when forced.
#include "platform/ui/VirtualControls.h"

#include <gtest/gtest.h>

#include "common/controlesDoJogo.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

using namespace astro;
namespace {
// Records what behaviours see of the virtual jump in each frame's update.
class JumpProbe : public Behaviour {
 public:
  bool down = false, up = false;
  void update() override {
    down = engine().input().getButtonDown("Jump", Input::View::Virtual);
    up = engine().input().getButtonUp("Jump", Input::View::Virtual);
  }
};

// A canvas with one button per entry of the table's on-screen list, in a row along the bottom.
VirtualControls& buildControls(Scene& scene) {
  GameObject& root = ui::createCanvas(scene, "virtualControls", {1280.0f, 720.0f}, 500);
  GameObject& group = ui::createRect(root, "virtualButtons", ui::Layout::stretch());
  float x = 40.0f;
  for (const auto& b : controles::tabela().onScreen) {
    Image& button = ui::createImage(group, b.object, ui::Layout::at({0, 0}, {x, 40.0f}, {150.0f, 150.0f}));
    VirtualControls::addButton(button.gameObject(), controles::tabela());
    x += 200.0f;
  }
  return root.addComponent<VirtualControls>();
}

class VirtualControlsTest : public astro::test::GameTest {
 protected:
  /// A level scene with the controls shown, the probe watching them and the device kept out of
  /// the virtual view.
  void showWithProbe() {
    game.loadScene("Fase_1", [&](Scene& s) {
      controls = &buildControls(s);
      probe = &s.createObject("probe").addComponent<JumpProbe>();
    });
    controls->forceShown(true);
    game.stepFrames(1);
    game.input().setDeviceFeedsVirtual(false);
  }
  VirtualControls* controls = nullptr;
  JumpProbe* probe = nullptr;
};

glm::vec2 pixelOf(Scene& s, const char* name) {
  GameObject* o = s.findByNameIncludingInactive(name);
  auto c = o->getComponent<RectTransform>()->worldRect().center();
  return s.system<UiSystem>().worldToPixel(c);
}
}  // namespace

TEST_F(VirtualControlsTest, onScreenButtonsHoldTheVirtualControlsWhilePressed) {
  showWithProbe();
  Input& in = game.input();
  Scene& s = game.scene();

  in.pointerDown(1, pixelOf(s, "virtualJump"));
  in.pointerDown(2, pixelOf(s, "virtualLeft"));
  game.stepFrames(1);
  EXPECT_TRUE(probe->down) << "seen in the frame of the touch";
  EXPECT_EQ(in.getAxis("Horizontal", Input::View::Virtual), -1.0f);
  EXPECT_FALSE(in.getButton("Jump", Input::View::Device));

  in.pointerDown(3, pixelOf(s, "virtualRight"));
  game.stepFrames(1);
  EXPECT_EQ(in.getAxis("Horizontal", Input::View::Virtual), 0.0f) << "both directions held";
  in.pointerUp(2, pixelOf(s, "virtualLeft"));
  in.pointerUp(1, {5, 5});  // lifted after sliding off: still released
  game.stepFrames(1);
  EXPECT_EQ(in.getAxis("Horizontal", Input::View::Virtual), 1.0f);
  EXPECT_FALSE(in.getButton("Jump", Input::View::Virtual));
  EXPECT_TRUE(probe->up);

  controls->forceShown(false);
  game.stepFrames(2);
  EXPECT_EQ(in.getAxis("Horizontal", Input::View::Virtual), 0.0f) << "hiding releases them";
}

TEST_F(VirtualControlsTest, aMouseHeldOnAnArrowSlidesOntoJumpForARunningJump) {
  showWithProbe();
  Input& in = game.input();
  Scene& s = game.scene();
  in.pointerDown(0, pixelOf(s, "virtualRight"));
  game.stepFrames(1);
  in.pointerMove(0, pixelOf(s, "virtualJump"));
  game.stepFrames(1);
  EXPECT_TRUE(probe->down) << "jumps as it slides on";
  EXPECT_EQ(in.getAxis("Horizontal", Input::View::Virtual), 1.0f) << "and keeps running";
  in.pointerMove(0, pixelOf(s, "virtualFire"));
  game.stepFrames(1);
  EXPECT_TRUE(probe->up) << "sliding off lets go of jump";
  EXPECT_TRUE(in.getButton("Fire1", Input::View::Virtual));
  in.pointerUp(0, pixelOf(s, "virtualFire"));
  game.stepFrames(1);
  EXPECT_FALSE(in.getButton("Fire1", Input::View::Virtual)) << "letting go anywhere releases all";
  EXPECT_EQ(in.getAxis("Horizontal", Input::View::Virtual), 0.0f);

  in.pointerDown(0, pixelOf(s, "virtualJump"));  // a press on jump, slid onto the arrows: no run
  game.stepFrames(1);
  in.pointerMove(0, pixelOf(s, "virtualLeft"));
  game.stepFrames(1);
  EXPECT_EQ(in.getAxis("Horizontal", Input::View::Virtual), 0.0f);
  EXPECT_TRUE(in.getButton("Jump", Input::View::Virtual));
  in.pointerMove(0, {5, 5});  // a mouse that merely passes over a control presses nothing
  in.pointerUp(0, {5, 5});
  game.stepFrames(1);
  in.pointerMove(0, pixelOf(s, "virtualFire"));
  game.stepFrames(1);
  EXPECT_FALSE(in.getButton("Fire1", Input::View::Virtual));
}

TEST_F(VirtualControlsTest, hiddenOnADeviceWithoutATouchScreenUnlessForcedAndOnlyTheTablesNamesGetAButton) {
  game.loadScene("Fase_1", [&](Scene& s) { controls = &buildControls(s); });
  game.stepFrames(1);
  EXPECT_FALSE(controls->shown()) << "the test machine has no touch screen";
  EXPECT_FALSE(game.scene().findByName("virtualJump"));
  controls->forceShown(true);
  game.stepFrames(1);
  EXPECT_TRUE(game.scene().findByName("virtualJump"));
  controls->automatic();
  game.stepFrames(1);
  EXPECT_FALSE(game.scene().findByName("virtualJump"));

  LogCapture capture;
  GameObject& stray = game.scene().createObject("virtualDash");
  EXPECT_EQ(VirtualControls::addButton(stray, controles::tabela()), nullptr);
  EXPECT_FALSE(stray.getComponent<VirtualButton>());
  ASSERT_EQ(capture.texts(LogLevel::Error).size(), 1u);
  EXPECT_EQ(capture.texts(LogLevel::Error)[0], "ON-SCREEN BUTTON \"virtualDash\" is not in the game's controls table");
}

TEST_F(VirtualControlsTest, aTouchOrClickLiftedWithinOneFrameStillPressesTheButton) {
  showWithProbe();
  Input& in = game.input();
  for (int pointer : {0, 1}) {  // the mouse, then a finger
    SCOPED_TRACE(pointer);
    glm::vec2 at = pixelOf(game.scene(), "virtualJump");
    in.pointerDown(pointer, at);
    in.pointerUp(pointer, at);
    game.stepFrames(1);
    EXPECT_TRUE(probe->down);
    game.stepFrames(1);
    EXPECT_TRUE(probe->up);
    EXPECT_FALSE(in.getButton("Jump", Input::View::Virtual));
  }
}
