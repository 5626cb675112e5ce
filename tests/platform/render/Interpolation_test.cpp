// Drawing between physics steps: a body moving at a steady speed is drawn at evenly spaced
// places at every game step (60 a second) while physics steps at 50 Hz, whatever the display
// rate; a display faster than the game shows each step until the next; the camera rig follows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/CameraRig.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestKit.h"

using namespace astro;
using namespace astro::test;

namespace {

constexpr float kSpeed = 3.0f;  // world units per second

class Interpolation : public RenderTest {
 protected:
  /// The left edge, in pixels, of the white square in each of `frames` frames drawn at `fps`.
  std::vector<int> edges(int fps, int frames, bool interpolate) {
    // 100 pixels per unit: a step of 0.02 s moves the body 6 pixels.
    useTarget(400, 100);
    camera->orthographicSize = 0.5f;
    camera->transform().setPosition({1.5f, 0.0f, -10.0f});
    game.scene().system<RenderSystem>().interpolation = interpolate;
    GameObject& o = sprite("white", {0.0f, 0.0f, 0.0f});
    auto& body = o.addComponent<Rigidbody2D>(BodyType2D::Kinematic);
    body.setVelocity({kSpeed, 0.0f});
    std::vector<int> out;
    for (int f = 0; f < frames; ++f) {
      target->drawFrame(game.engine(), 1.0f / static_cast<float>(fps));
      int x = 0;
      while (x < 400 && !sameColor(at(x, 50), kWhite)) ++x;
      out.push_back(x);
    }
    game.scene().destroy(o);
    return out;
  }
};

}  // namespace

// The places a run of frames shows, each once: a display faster than the game's steps shows a
// step for two or three frames.
template <typename T>
std::vector<T> shown(const std::vector<T>& frames) {
  std::vector<T> out;
  for (T v : frames) {
    if (out.empty() || out.back() != v) out.push_back(v);
  }
  return out;
}

TEST_F(Interpolation, aBodyAtSteadySpeedIsDrawnEvenlySpacedAtEveryGameStepAt60And144Hz) {
  const float perStep = kSpeed / 60.0f * 100.0f;  // pixels
  for (int fps : {60, 144}) {
    SCOPED_TRACE(fps);
    std::vector<int> x = edges(fps, fps / 3, true);
    ASSERT_GT(x.back(), x.front());
    ASSERT_LT(x.back(), 400);
    std::vector<int> steps = shown(x);
    EXPECT_GE(steps.size(), 18u) << "a third of a second holds 20 game steps";
    for (size_t i = 3; i < steps.size(); ++i) {  // from the first physics step on
      EXPECT_NEAR(static_cast<float>(steps[i] - steps[i - 1]), perStep, 1.0f) << "step " << i;
    }
  }
  // Without it, frames between two steps repeat the last step: the judder it takes away.
  std::vector<int> stepped = edges(60, 20, false);
  int still = 0;
  for (size_t i = 2; i < stepped.size(); ++i) still += stepped[i] == stepped[i - 1] ? 1 : 0;
  EXPECT_GE(still, 2);
}

TEST_F(Interpolation, theCameraRigFollowsABodyAtEveryGameStepAt144Hz) {
  GameObject& o = game.scene().createObject("corpo");
  auto& body = o.addComponent<Rigidbody2D>(BodyType2D::Kinematic);
  body.setVelocity({kSpeed, 0.0f});
  body.setPosition({2.0f, 1.0f});  // placed by code before any step: seen there at once
  auto& rig = camera->gameObject().addComponent<CameraRig>();
  rig.follow = &o;
  rig.damping = {0.0f, 0.0f};
  std::vector<float> x;
  for (int f = 0; f < 30; ++f) {
    game.stepFrames(1, 1.0f / 144);
    if (game.engine().time().frameCount == 1) {  // the first game step starts the rig
      EXPECT_EQ(glm::vec2(rig.transform().position()), glm::vec2(2.0f, 1.0f));
    }
    x.push_back(rig.transform().position().x);
  }
  // From the first physics step on: before it, nothing has moved yet.
  std::vector<float> steps = shown(x);
  ASSERT_GE(steps.size(), 10u) << "30 frames at 144 Hz hold 12 game steps";
  for (size_t i = 3; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], kSpeed / 60, 1e-4f) << "step " << i;
  EXPECT_NEAR(o.transform().position().x - x.back(), 0.0f, kSpeed * 0.02f + 1e-4f) << "at most a step behind";
}
