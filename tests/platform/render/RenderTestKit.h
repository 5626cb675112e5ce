// Test pictures, atlases made in memory, and a scene drawn into a software target whose pixels
// the tests read.
#pragma once

#include <SDL.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameFixture.h"

namespace astro::test {

struct Block {
  int x, y, w, h;
  Color color;
};

/// A w x h picture, transparent but for the blocks. The caller frees it.
SDL_Surface* makeImage(int w, int h, std::initializer_list<Block> blocks);

/// The test atlas, 10 pixels per unit, named name:
///   "lr"    20 x 10, left half red, right half blue, pivot on its left edge (0, 0.5)
///   "lrc"   the same picture with its pivot in the middle
///   "bar"   20 x 4 white, pivot on its left edge
///   "white" 10 x 10 white, pivot in the middle
///   "grey"  10 x 10 of grey 100, pivot in the middle
std::shared_ptr<const Atlas> testAtlas(const std::string& name);

/// Writes the picture as a PNG file.
void savePng(SDL_Surface* image, const std::string& path);

inline constexpr glm::ivec4 kRed{255, 0, 0, 255};
inline constexpr glm::ivec4 kBlue{0, 0, 255, 255};
inline constexpr glm::ivec4 kWhite{255, 255, 255, 255};
/// What the engine clears to before the world is drawn.
inline constexpr glm::ivec4 kBackground{8, 10, 24, 255};

/// Colours within tolerance per channel (alpha ignored).
::testing::AssertionResult sameColor(glm::ivec4 actual, glm::ivec4 expected, int tolerance = 2);

/// A scene with a camera at the origin (size 5) drawn into a 200 x 100 software target:
/// 10 pixels per world unit, the origin at pixel (100, 50).
class RenderTest : public GameTest {
 protected:
  void SetUp() override;
  void draw() { target->drawFrame(game.engine(), TestGame::kFrameTime); }
  glm::ivec4 at(int x, int y) const { return target->pixelBytes(x, y); }
  GameObject& sprite(const std::string& frame, glm::vec3 position = glm::vec3(0.0f));
  void useTarget(int w, int h, bool direct = true);

  std::shared_ptr<const Atlas> atlas;
  std::unique_ptr<SoftwareTarget> target;
  Camera* camera = nullptr;
};

}  // namespace astro::test
