// Test pictures and the drawn-scene fixture.
#include "platform/render/RenderTestKit.h"

#include <SDL_image.h>

#include "platform/engine/Scene.h"

namespace astro::test {

// Builds pictures of known colours and the scene in which the render tests draw them. makeImage
// fills its blocks in list order, so a later block replaces an earlier one where they overlap.
// testAtlas cuts named frames out of such a picture, and RenderTest::SetUp makes that atlas, a
// scene and its camera, then attaches a target. A test adds objects with sprite, draws, and
// compares pixels through sameColor.
SDL_Surface* makeImage(int w, int h, std::initializer_list<Block> blocks) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  for (const Block& b : blocks) {
    SDL_Rect r{b.x, b.y, b.w, b.h};
    SDL_FillRect(s, &r,
                 SDL_MapRGBA(s->format, toByte(b.color.r), toByte(b.color.g), toByte(b.color.b), toByte(b.color.a)));
  }
  return s;
}

std::shared_ptr<const Atlas> testAtlas(const std::string& name) {
  SDL_Surface* image = makeImage(40, 40,
                                 {{0, 0, 10, 10, Color::bytes(255, 0, 0)},
                                  {10, 0, 10, 10, Color::bytes(0, 0, 255)},
                                  {0, 10, 20, 4, Color::white()},
                                  {20, 0, 10, 10, Color::white()},
                                  {30, 0, 10, 10, Color::bytes(100, 100, 100)}});
  // At 10 pixels per unit a 20 x 10 frame is 2 x 1 units. Placed at the origin, "lr" spans x from
  // 0 to 2 and "lrc" from -1 to 1.
  auto atlas = Atlas::fromSurface(name, image,
                                  {{"lr", 0, 0, 20, 10, {0.0f, 0.5f}},
                                   {"lrc", 0, 0, 20, 10, {0.5f, 0.5f}},
                                   {"bar", 0, 10, 20, 4, {0.0f, 0.5f}},
                                   {"white", 20, 0, 10, 10, {0.5f, 0.5f}},
                                   {"grey", 30, 0, 10, 10, {0.5f, 0.5f}}},
                                  10.0f);
  SDL_FreeSurface(image);
  return atlas;
}

void savePng(SDL_Surface* image, const std::string& path) {
  // A failed ASSERT returns from this helper only; the calling test is marked failed but runs on.
  ASSERT_EQ(IMG_SavePNG(image, path.c_str()), 0);
}

::testing::AssertionResult sameColor(glm::ivec4 actual, glm::ivec4 expected, int tolerance) {
  for (int c = 0; c < 3; ++c) {
    // A difference equal to the tolerance still passes: with 2, 253 matches 255 and 252 does not.
    if (std::abs(actual[c] - expected[c]) > tolerance) {
      return ::testing::AssertionFailure()
             << "pixel (" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
             << expected.y << ", " << expected.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

void RenderTest::SetUp() {
  game.loadScene("render", [](Scene&) {});
  // The running test's name goes into the atlas name, so tests with different names use
  // differently named atlases.
  atlas = testAtlas(std::string("kit-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  GameObject& cam = game.scene().createObject("MainCamera");
  camera = &cam.addComponent<Camera>();
  // The size is half the view's height: 10 units over 100 pixels, and 20 units across the 200.
  camera->orthographicSize = 5.0f;
  useTarget(200, 100);
}

void RenderTest::useTarget(int w, int h, bool direct) {
  // The old target goes before the new one is built; assignment alone would have both alive for a
  // moment.
  target.reset();
  target = std::make_unique<SoftwareTarget>(w, h, direct);
  ASSERT_TRUE(target->valid());
  target->attach(game.engine());
}

GameObject& RenderTest::sprite(const std::string& frame, glm::vec3 position) {
  // The frame's name serves as the object's name too.
  GameObject& o = game.scene().createObject(frame);
  o.addComponent<SpriteRenderer>(Sprite::find(atlas, frame));
  o.transform().setPosition(position);
  return o;
}

}  // namespace astro::test
