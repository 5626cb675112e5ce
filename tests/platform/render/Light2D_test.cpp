// The light pass: a global light that darkens or brightens, point lights with colour, radius
// and intensity, the same on software pixels and through a blended light map, and never on
// what is drawn after the world.
#include "platform/render/Light2D.h"

#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestKit.h"

using namespace astro;
using namespace astro::test;

namespace {

// Fills a corner after the world has been drawn, as the user interface does.
class Overlay : public SceneSystem {
 public:
  explicit Overlay(Scene& s) : scene_(s) {}
  int order() const override { return 100; }
  void render() override {
    SDL_Renderer* r = scene_.engine().renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    SDL_Rect corner{0, 0, 10, 10};
    SDL_RenderFillRect(r, &corner);
  }

 private:
  Scene& scene_;
};

struct LightCase {
  const char* name;
  bool direct;
};

class LightPass : public RenderTest, public ::testing::WithParamInterface<LightCase> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    useTarget(200, 100, GetParam().direct);
    GameObject& floor = sprite("grey");
    floor.transform().setLocalScale({30, 30, 1});  // grey 100 over the whole view
  }
  Light2D& light(Light2D::Type type, glm::vec2 at = {}) {
    GameObject& o = game.scene().createObject("luz");
    o.transform().setPosition({at, 0});
    auto& l = o.addComponent<Light2D>();
    l.type = type;
    return l;
  }
};

TEST_P(LightPass, theGlobalLightScalesEveryWorldPixel) {
  Light2D& global = light(Light2D::Type::Global);
  struct Case {
    float intensity;
    int expected;
  } cases[] = {{1.0f, 100}, {0.5f, 50}, {0.8f, 80}, {1.5f, 150}, {0.0f, 0}, {3.0f, 199}};
  for (const Case& c : cases) {
    global.intensity = c.intensity;
    draw();
    EXPECT_TRUE(sameColor(at(50, 50), {c.expected, c.expected, c.expected, 255}, 3)) << c.intensity;
    EXPECT_TRUE(sameColor(at(199, 99), {c.expected, c.expected, c.expected, 255}, 3)) << c.intensity;
  }
}

TEST_P(LightPass, aPointLightAddsItsColourWithinItsRadius) {
  light(Light2D::Type::Global).intensity = 0.5f;
  Light2D& point = light(Light2D::Type::Point, {0, 0});
  point.color = {1, 0, 0, 1};
  point.intensity = 1.0f;
  point.radius = 2.0f;
  point.innerRadius = 0.5f;
  draw();
  EXPECT_TRUE(sameColor(at(100, 50), {150, 50, 50, 255}, 4));  // 100 x (0.5 + 1) in red
  EXPECT_TRUE(sameColor(at(130, 50), {50, 50, 50, 255}, 3));   // 3 units away: out of reach
  glm::ivec4 partWay = at(112, 50);                            // 1.2 units: fading
  EXPECT_GT(partWay.x, 60);
  EXPECT_LT(partWay.x, 145);
  EXPECT_EQ(game.scene().system<RenderSystem>().stats().lights, 1);
  point.setEnabled(false);
  draw();
  EXPECT_TRUE(sameColor(at(100, 50), {50, 50, 50, 255}, 3));
}

TEST_P(LightPass, aSceneWithoutLightsIsDrawnAsItIsAndTheOverlayIsNeverLit) {
  game.scene().system<Overlay>();
  draw();
  EXPECT_TRUE(sameColor(at(100, 50), {100, 100, 100, 255}));
  EXPECT_FALSE(game.scene().system<RenderSystem>().stats().lightPass);
  light(Light2D::Type::Global).intensity = 0.5f;
  draw();
  EXPECT_TRUE(sameColor(at(5, 5), kWhite));
  EXPECT_TRUE(sameColor(at(100, 50), {50, 50, 50, 255}, 3));
}

INSTANTIATE_TEST_SUITE_P(Paths, LightPass, ::testing::Values(LightCase{"pixels", true}, LightCase{"blended", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Light2D, falloffIsFullInsideTheInnerRadiusAndNothingAtTheRadius) {
  test::TestGame game;
  game.loadScene("luz", [](Scene&) {});
  auto& l = game.scene().createObject("luz").addComponent<Light2D>();
  l.radius = 4.0f;
  l.innerRadius = 1.0f;
  EXPECT_FLOAT_EQ(l.falloffAt({0.5f, 0}), 1.0f);
  EXPECT_FLOAT_EQ(l.falloffAt({4.0f, 0}), 0.0f);
  EXPECT_NEAR(l.falloffAt({2.5f, 0}), 0.5f, 1e-5f);
  EXPECT_GT(l.falloffAt({2.0f, 0}), l.falloffAt({3.0f, 0}));
  glm::vec3 lit = game.scene().system<RenderSystem>().lightAt({0, 0});
  EXPECT_FLOAT_EQ(lit.x, 2.0f);  // no global light: 1, plus the point light's 1
}

}  // namespace
