// The run's pictures: the half-size art for small windows, one decode shared by scenes, and the
// software fast path's copies (opaque, mixed and empty blocks, doubled pictures) blended as the
// renderer would.
#include "platform/render/detail/TextureStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <tuple>
#include <vector>

#include "platform/render/Pictures.h"
#include "platform/render/RenderTestKit.h"
#include "platform/render/detail/ScaledPicture.h"

using namespace astro;
using namespace astro::test;

namespace {

// An atlas whose full-size image is red and whose half-size image is green.
std::shared_ptr<const Atlas> twoSizeAtlas(const std::filesystem::path& folder) {
  // Each image is one flat colour, so a single pixel tells which file was drawn.
  SDL_Surface* full = makeImage(40, 40, {{0, 0, 40, 40, Color::bytes(255, 0, 0)}});
  SDL_Surface* half = makeImage(20, 20, {{0, 0, 20, 20, Color::bytes(0, 255, 0)}});
  savePng(full, (folder / "duas.png").string());
  savePng(half, (folder / "duas-half.png").string());
  SDL_FreeSurface(full);
  SDL_FreeSurface(half);
  // The frame is given in full-size pixels: 40 at 20 per unit makes a square of 2 units, whichever
  // image is used. The temporary stream closes here, before the atlas is loaded from the file.
  std::ofstream(folder / "duas.json") << R"({"image": "duas.png", "halfImage": "duas-half.png", "pixelsPerUnit": 20,
      "frames": {"quadro": {"x": 0, "y": 0, "w": 40, "h": 40}}})";
  return Atlas::load((folder / "duas.json").string());
}

TEST_F(RenderTest, windowsUpToAThousandPixelsTallDrawTheHalfSizeArt) {
  auto duas = twoSizeAtlas(game.dataDir());
  ASSERT_TRUE(duas);
  EXPECT_EQ(Atlas::halfImageOf(duas->imagePath()), game.dataDir() / "duas-half.png");
  game.scene().createObject("quadro").addComponent<SpriteRenderer>(Sprite::find(duas, "quadro"));
  // The heights bracket the change: 1018 still takes the half-size image, 1080 the full one.
  for (auto [height, expected] : {std::pair{100, glm::ivec4(0, 255, 0, 255)},
                                  std::pair{1018, glm::ivec4(0, 255, 0, 255)}, std::pair{1080, kRed}}) {
    // A new target for each height, always twice as wide as tall, keeps the view at 20 x 10 units.
    // The sprite's middle is then at pixel (height, height / 2).
    useTarget(height * 2, height);
    draw();
    EXPECT_TRUE(sameColor(at(height, height / 2), expected)) << "at " << height << " pixels tall";
  }
}

TEST_F(RenderTest, aPictureIsDecodedOnceForScenesThatShareIt) {
  auto duas = twoSizeAtlas(game.dataDir());
  game.scene().createObject("quadro").addComponent<SpriteRenderer>(Sprite::find(duas, "quadro"));
  draw();
  // The store is found through the renderer, and the target is not replaced in this test, so both
  // scenes use the same store.
  auto& store = detail::TextureStore::of(target->renderer());
  ASSERT_TRUE(store.holds(duas->imagePath()));
  const detail::TextureStore::Picture* first = store.picture(duas);
  // The second scene is built from the same atlas object, with a camera and sprite of its own.
  game.loadScene("outra", [&](Scene& s) {
    s.createObject("MainCamera").addComponent<Camera>().orthographicSize = 5.0f;
    s.createObject("quadro").addComponent<SpriteRenderer>(Sprite::find(duas, "quadro"));
  });
  draw();
  // The same address means the entry survived the load and was not dropped and made again.
  EXPECT_EQ(store.picture(duas), first);
  EXPECT_EQ(store.picture(duas)->id, first->id);
}

TEST_F(RenderTest, theSoftwareRendererKeepsAnAtlasInBlocksAndATurnedFrameAsATextureOfItsOwn) {
  // Two frames side by side, the right half of the picture clear. (A one-frame picture keeps
  // only its copy, which is another rule.)
  SDL_Surface* image =
      makeImage(64, 32, {{0, 0, 20, 20, Color::bytes(0, 255, 0)}, {20, 0, 12, 20, Color::bytes(255, 0, 0)}});
  savePng(image, (game.dataDir() / "dois.png").string());
  SDL_FreeSurface(image);
  // Frame b is 20 columns wide but only its first 12 are red; the rest lies in the clear part of
  // the picture.
  std::ofstream(game.dataDir() / "dois.json") << R"({"image": "dois.png", "pixelsPerUnit": 20,
      "frames": {"a": {"x": 0, "y": 0, "w": 20, "h": 20}, "b": {"x": 20, "y": 0, "w": 20, "h": 20}}})";
  auto duas = Atlas::load((game.dataDir() / "dois.json").string());
  ASSERT_TRUE(duas);
  GameObject& quadro = game.scene().createObject("quadro");
  quadro.addComponent<SpriteRenderer>(Sprite::find(duas, "a"));
  draw();
  auto& store = detail::TextureStore::of(target->renderer());
  // The pointer is kept over the draws below, so the later checks see what has become of this same
  // entry.
  const detail::TextureStore::Picture* p = store.picture(duas);
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->blocks) << "an atlas is kept in blocks";
  // The whole picture would take 64 * 32 * 4 = 8192 bytes.
  EXPECT_LT(p->blocks->bytes(), std::size_t{64} * 32 * 4) << "without its clear blocks";
  // Neither the decoded pixels nor a texture is kept beside the blocks.
  EXPECT_FALSE(p->pixels);
  EXPECT_EQ(p->texture, nullptr);
  EXPECT_TRUE(sameColor(at(100, 50), glm::ivec4(0, 255, 0, 255)));
  quadro.transform().setEulerAngles({0.0f, 0.0f, 30.0f});
  draw();
  // The blocks serve straight copies; a turned sprite is drawn from a texture, made for the one
  // frame that needs it.
  EXPECT_EQ(store.frameTextureCount(), 1u) << "drawn turned: a texture of that frame";
  EXPECT_EQ(p->texture, nullptr) << "not of the whole atlas";
  EXPECT_TRUE(p->blocks);
  EXPECT_TRUE(sameColor(at(100, 50), glm::ivec4(0, 255, 0, 255)));
  quadro.getComponent<SpriteRenderer>()->setSprite(Sprite::find(duas, "b"));
  draw();
  // The frame is 10 pixels wide on screen, of which the left 6 are red before turning. Pixel 96 is
  // 4 left of the middle and stays within the red at 30 degrees.
  EXPECT_TRUE(sameColor(at(96, 50), kRed)) << "the other frame turned, red where its picture is";
  // The sprite was still turned when its frame changed, so the second frame got a texture too,
  // beside the first.
  EXPECT_EQ(store.frameTextureCount(), 2u);
  quadro.transform().setEulerAngles({0.0f, 0.0f, 0.0f});
  quadro.getComponent<SpriteRenderer>()->setSprite(Sprite::find(duas, "a"));
  draw();
  EXPECT_TRUE(sameColor(at(100, 50), glm::ivec4(0, 255, 0, 255))) << "straight again, copied from the blocks";
}

TEST(PictureBlocks, aPartCopiedOutIsThePictureWithClearBlocksLeftOut) {
  // 37 x 21: blocks cut at both edges; clear apart from a few pixels and a band.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 37, 21, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(image, nullptr, 0);
  // 37 can serve as the row length because rows of 32-bit pixels need no padding here.
  auto px = [&](int x, int y) -> std::uint32_t& { return static_cast<std::uint32_t*>(image->pixels)[y * 37 + x]; };
  px(0, 0) = 0xFF112233u;
  // The very last pixel, in the corner where blocks are cut both ways.
  px(36, 20) = 0x80445566u;
  px(20, 3) = 0x01000000u;  // all but clear counts
  for (int x = 0; x < 37; ++x) px(x, 17) = 0xFF00FF00u;
  auto blocks = detail::BlockPixels::from(*image);
  ASSERT_TRUE(blocks);
  // 48 x 32 is 37 x 21 rounded up to multiples of 16, the size if nothing were left out. Columns
  // 32 to 36 have nothing in them above row 16.
  EXPECT_LT(blocks->bytes(), std::size_t{48} * 32 * 4) << "the clear blocks are not held";
  // The whole picture, then a part from (15, 2) to (21, 17) that takes in the faint pixel and the
  // band while starting off the block grid, then the last pixel alone.
  for (auto [x, y, w, h] : {std::tuple{0, 0, 37, 21}, std::tuple{15, 2, 7, 16}, std::tuple{36, 20, 1, 1}}) {
    // Filled with a marker first, so that a clear block must be written out as zeros; skipping it
    // would leave the marker and fail the comparison.
    std::vector<std::uint32_t> part(static_cast<size_t>(w * h), 0xDEADBEEFu);
    blocks->copy(x, y, w, h, part.data(), w * 4);
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        ASSERT_EQ(part[static_cast<size_t>(j * w + i)], px(x + i, y + j)) << "at " << x + i << ", " << y + j;
      }
    }
  }
  SDL_FreeSurface(image);
}

TEST_F(RenderTest, aZoomShowsTheLastCopyStretchedWithoutReadingThePictureAgain) {
  auto duas = twoSizeAtlas(game.dataDir());  // one frame: the copy is all it keeps
  game.scene().createObject("quadro").addComponent<SpriteRenderer>(Sprite::find(duas, "quadro"));
  draw();
  auto& store = detail::TextureStore::of(target->renderer());
  const detail::TextureStore::Picture* p = store.picture(duas);
  ASSERT_NE(p, nullptr);
  // After the first draw the decoded pixels are already gone, so a later need for them would show
  // as pixels being filled again.
  ASSERT_FALSE(p->pixels);
  const glm::ivec4 green{0, 255, 0, 255};
  for (int i = 1; i <= 5; ++i) {
    // The size goes 4.7, 4.4, 4.1, 3.8, 3.5: each frame differs from the last, so no scaled copy
    // fits the next one exactly.
    camera->orthographicSize = 5.0f - 0.3f * static_cast<float>(i);
    draw();
    // Still no decoded pixels and, below, no texture: what is on screen comes from the copy
    // already held.
    EXPECT_FALSE(p->pixels) << "zoom frame " << i;
    EXPECT_EQ(p->texture, nullptr) << "zoom frame " << i;
    EXPECT_TRUE(sameColor(at(100, 50), green)) << "zoom frame " << i;
  }
  // At size 3.5 the 2-unit square is 28.6 pixels across, centred at (100, 50).
  EXPECT_TRUE(sameColor(at(112, 50), green));
  // The square reaches 14.3 pixels from the middle, to about 114, so 112 is inside and 117
  // outside. At the first size of 5 it ended at 110, so green at 112 also proves that the zoom
  // took effect.
  EXPECT_FALSE(sameColor(at(117, 50), green));
  // Settled: scaled anew, the same place.
  draw();
  draw();
  // The same two pixels as before: the change from a stretched copy to a fresh one must not move
  // the edge.
  EXPECT_TRUE(sameColor(at(112, 50), green));
  EXPECT_FALSE(sameColor(at(117, 50), green));
}

TEST_F(RenderTest, theFastPathKeepsInsideTheRenderersClipRectangle) {
  useTarget(40, 20);
  SDL_Surface* image = makeImage(20, 10, {{0, 0, 20, 10, Color::bytes(255, 0, 0)}});
  const auto file = game.dataDir() / "quadrado.png";
  savePng(image, file.string());
  SDL_FreeSurface(image);
  // Without a direct target the renderer would do the drawing, and the test would show only its
  // own clipping.
  ASSERT_NE(detail::TextureStore::of(target->renderer()).directTarget(), nullptr) << "the fast path is taken";
  const SDL_Rect window{10, 5, 10, 10};  // the list's window
  SDL_RenderSetClipRect(target->renderer(), &window);
  // The picture covers columns 4 to 23 and rows 0 to 9; the window covers columns 10 to 19 and
  // rows 5 to 14. Only columns 10 to 19 of rows 5 to 9 may turn red.
  ASSERT_TRUE(pictures::draw(target->renderer(), file, {0, 0, 20, 10}, {4.0f, 0.0f, 20.0f, 10.0f}, Color{}));
  SDL_RenderSetClipRect(target->renderer(), nullptr);
  EXPECT_TRUE(sameColor(at(12, 7), kRed));
  // The last pixel that lies in both the picture and the window.
  EXPECT_TRUE(sameColor(at(19, 9), kRed));
  // Left, right, above and diagonally off the window, but all inside the picture's own area, so
  // only the clip rectangle keeps them from being red.
  for (auto [x, y] : {std::pair{8, 7}, std::pair{21, 7}, std::pair{12, 3}, std::pair{23, 2}}) {
    EXPECT_FALSE(sameColor(at(x, y), kRed)) << "drawn outside the window at " << x << ", " << y;
  }
}

// Straight copies into a target of the fast path's format.
class Copies : public ::testing::Test {
 protected:
  // SDL hands out a new surface filled with zeros, so a pixel that still reads 0 was not drawn on.
  void SetUp() override { target = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888); }
  void TearDown() override { SDL_FreeSurface(target); }
  std::uint32_t& px(int x, int y) { return static_cast<std::uint32_t*>(target->pixels)[y * 8 + x]; }
  SDL_Surface* target = nullptr;
};

TEST_F(Copies, blendsOverWhatIsThereLikeTheRendererSkippingWhatIsClear) {
  // Source: opaque red, half-transparent white, clear, across four pixels.
  std::uint32_t source[4] = {0xFFFF0000u, 0x80FFFFFFu, 0x00000000u, 0x00123456u};
  // The pitch is in bytes: four pixels of 4 bytes make 16.
  detail::SourcePixels from{reinterpret_cast<const std::uint8_t*>(source), 16, 4, 1};
  const float rect[4] = {0, 0, 4, 1};
  auto copy = detail::ScaledPicture::make(from, rect, 4, 1, false, false, false);
  ASSERT_TRUE(copy);
  // One pixel that is not fully opaque is enough to make the whole copy count as not opaque.
  EXPECT_FALSE(copy->opaque());
  for (int x = 0; x < 8; ++x) px(x, 0) = 0xFF0000FFu;  // blue
  // Drawn from column 1, so the source's four pixels land on columns 1 to 4 and column 0 shows
  // that nothing spills to the left.
  copy->draw(target, 0, 0, 4, 1, 1, 0, {});
  EXPECT_EQ(px(0, 0), 0xFF0000FFu);
  EXPECT_EQ(px(1, 0), 0xFFFF0000u);
  std::uint32_t mixed = px(2, 0);  // white at half over blue
  // White at alpha 128 adds 128 to each channel and leaves 127 of the blue's 255: red ends at 128,
  // while blue stays at 255.
  EXPECT_NEAR((mixed >> 16) & 0xFF, 128, 2);
  EXPECT_NEAR(mixed & 0xFF, 255, 1);
  EXPECT_EQ(px(3, 0), 0xFF0000FFu);
  // This source pixel has a colour but alpha 0; the colour must not leak into the target.
  EXPECT_EQ(px(4, 0), 0xFF0000FFu);
  // Faded by half: red at half over blue.
  copy->draw(target, 0, 0, 1, 1, 6, 0, {255, 255, 255, 128});
  // Column 6 was past the first draw, so it was still plain blue. The alpha of 128 in the colour
  // argument leaves red at about 128 over 127 of blue.
  EXPECT_NEAR((px(6, 0) >> 16) & 0xFF, 128, 2);
  EXPECT_NEAR(px(6, 0) & 0xFF, 127, 2);
}

TEST_F(Copies, aDoubledPictureShowsEveryPixelTwiceAndIsClippedToTheTarget) {
  std::uint32_t source[2] = {0xFFFF0000u, 0xFF00FF00u};
  detail::SourcePixels from{reinterpret_cast<const std::uint8_t*>(source), 8, 2, 1};
  const float rect[4] = {0, 0, 2, 1};
  // Two source pixels shown across 8 columns: red in columns 0 to 3, green in 4 to 7.
  auto copy = detail::ScaledPicture::makeDoubled(from, rect, 8, 4, false, false, false);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->opaque());
  // The width counts the pixels as shown on screen.
  EXPECT_EQ(copy->width(), 8);
  copy->draw(target, 0, 0, 8, 4, -2, 1, {});  // two columns off the left edge, one row off the bottom
  // Shifted left by two, red keeps columns 0 and 1 and green takes 2 to 5. Starting at row 1, the
  // fourth row would fall on row 4, which the target does not have.
  EXPECT_EQ(px(0, 1), 0xFFFF0000u);
  EXPECT_EQ(px(1, 1), 0xFFFF0000u);
  EXPECT_EQ(px(2, 3), 0xFF00FF00u);
  EXPECT_EQ(px(5, 3), 0xFF00FF00u);
  EXPECT_EQ(px(6, 3), 0u);  // past the picture's right edge
  EXPECT_EQ(px(0, 0), 0u);  // above it
}

TEST(ScaledCopies, aWindowSizedCopyScaledByTwoThreadsCountsBothHalves) {
  // Clear on top, opaque red below: only the lower rows of blocks, which the second thread
  // makes, hold pixels.
  std::uint32_t source[4] = {0x00000000u, 0x00000000u, 0xFFFF0000u, 0xFFFF0000u};
  detail::SourcePixels from{reinterpret_cast<const std::uint8_t*>(source), 8, 2, 2};
  const float rect[4] = {0, 0, 2, 2};
  auto copy = detail::ScaledPicture::make(from, rect, 640, 640, false, false, false);
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->opaque());
  // The source's clear top row becomes rows 0 to 319 and takes no memory; the red below takes 640
  // * 320 * 4 = 819200 bytes. A total that missed the second half would be 0.
  EXPECT_EQ(copy->bytes(), std::size_t{640} * 320 * 4);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 640, 32, SDL_PIXELFORMAT_ARGB8888);
  copy->draw(target, 0, 0, 640, 640, 0, 0, {});
  auto at = [&](int x, int y) { return static_cast<std::uint32_t*>(target->pixels)[y * 640 + x]; };
  EXPECT_EQ(at(5, 100), 0u);
  // Ten rows below the join at row 320.
  EXPECT_EQ(at(5, 330), 0xFFFF0000u);
  EXPECT_EQ(at(639, 639), 0xFFFF0000u);
  SDL_FreeSurface(target);
}

TEST(ScaledCopies, aWideRowBlendsExactlyAsPixelByPixel) {
  // The row is blended many pixels at a time, a lone pixel one by one: the two must agree, for
  // a copy and for a doubled one drawn from an odd column.
  constexpr int kWide = 67;
  // What lies underneath is twice as long as the source, enough for the doubled copy's 134
  // columns.
  std::vector<std::uint32_t> source(kWide), under(2 * kWide);
  std::uint32_t seed = 12345u;
  // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on each run
  // and platform.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int x = 0; x < kWide; ++x) {
    const std::uint32_t kind = next() % 4;  // clear, opaque, or translucent runs of colour
    const std::uint32_t alpha = kind == 0 ? 0u : kind == 1 ? 255u : next() % 256;
    source[static_cast<size_t>(x)] = (alpha << 24) | (next() & 0xFFFFFFu);
  }
  // The pixels underneath are opaque, with random colours.
  for (auto& p : under) p = 0xFF000000u | (next() & 0xFFFFFFu);
  detail::SourcePixels from{reinterpret_cast<const std::uint8_t*>(source.data()), kWide * 4, kWide, 1};
  const float rect[4] = {0, 0, kWide, 1};
  for (bool doubled : {false, true}) {
    // The doubled copy shows 134 columns and is drawn from column 1, which leaves 133. It starts
    // on the second half of a doubled pixel, so the pairs are out of step with the target's
    // columns.
    const int shown = doubled ? 2 * kWide : kWide, first = doubled ? 1 : 0, n = shown - first;
    // The doubled copy is two rows high because its single source row is shown twice; only the
    // first is drawn.
    auto copy = doubled ? detail::ScaledPicture::makeDoubled(from, rect, shown, 2, false, false, false)
                        : detail::ScaledPicture::make(from, rect, shown, 1, false, false, false);
    ASSERT_TRUE(copy);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, n, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* single = SDL_CreateRGBSurfaceWithFormat(0, n, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    std::memcpy(whole->pixels, under.data(), static_cast<size_t>(n) * 4);
    std::memcpy(single->pixels, under.data(), static_cast<size_t>(n) * 4);
    copy->draw(whole, first, 0, n, 1, 0, 0, {});
    // One call per pixel, each taking the column that the single call above put in the same place.
    for (int x = 0; x < n; ++x) copy->draw(single, first + x, 0, 1, 1, x, 0, {});
    for (int x = 0; x < n; ++x) {
      // Exact equality, with no tolerance: a rounding difference between the two ways would show
      // as a seam at the end of a row.
      EXPECT_EQ(static_cast<std::uint32_t*>(whole->pixels)[x], static_cast<std::uint32_t*>(single->pixels)[x])
          << (doubled ? "doubled, " : "") << "pixel " << x;
    }
    SDL_FreeSurface(whole);
    SDL_FreeSurface(single);
  }
}

}  // namespace

namespace {

// The scaler's definition pixel by pixel: each axis samples at the centre of the output pixel,
// the two nearest source pixels inside the rectangle, premultiplied, weighed in 256ths.
std::uint32_t referenceBilinear(const std::vector<std::uint32_t>& source, int sourceW, const float rect[4], int outW,
                                int outH, int x, int y) {
  // lo and hi are the first and last source pixels the rectangle touches, and samples are held
  // between them so that neighbouring art does not bleed in. A start of 3.5 and span of 30 gives 3
  // to 33; a start of 10 and span of 1 gives 10 to 10, so every output pixel takes that one source
  // pixel.
  auto axis = [](float start, float span, int out, int limit, int i, int& a, int& b) {
    int lo = std::clamp(static_cast<int>(std::floor(start)), 0, limit - 1);
    int hi = std::clamp(static_cast<int>(std::ceil(start + span)) - 1, lo, limit - 1);
    // The half added to i aims at the output pixel's centre; the half taken off at the end
    // measures from source pixel centres, so a whole number falls exactly on one.
    float f = start + (static_cast<float>(i) + 0.5f) * (span / static_cast<float>(out)) - 0.5f;
    int first = static_cast<int>(std::floor(f));
    a = std::clamp(first, lo, hi);
    b = std::clamp(first + 1, lo, hi);
    // The weight of the second pixel, from 0 to 256; rounding can reach 256, which means the
    // second pixel alone.
    return static_cast<int>(std::lround((f - static_cast<float>(first)) * 256.0f));
  };
  auto premultiplied = [&](int sx, int sy) {
    std::uint32_t p = source[static_cast<size_t>(sy * sourceW + sx)], a = p >> 24;
    std::uint32_t out = a << 24;
    // Adding 127 before the division rounds to nearest: 255 at alpha 128 gives 32767 / 255 = 128.
    // A clear pixel becomes 0 whatever its colour.
    for (int shift = 0; shift < 24; shift += 8) out |= (((p >> shift) & 0xFF) * a + 127) / 255 << shift;
    return out;
  };
  auto mix = [](std::uint32_t p, std::uint32_t q, int w) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      int cp = static_cast<int>((p >> shift) & 0xFF), cq = static_cast<int>((q >> shift) & 0xFF);
      // Adding 128 rounds the shift to nearest: 0 and 255 at weight 128 give (32640 + 128) >> 8 =
      // 128. Alpha is mixed like the colours, as the loop runs over all four bytes.
      out |= static_cast<std::uint32_t>((cp * (256 - w) + cq * w + 128) >> 8) << shift;
    }
    return out;
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  // The height is not passed in; it follows from the vector's length, which must be a whole number
  // of rows.
  const int sourceH = static_cast<int>(source.size()) / sourceW;
  int wx = axis(rect[0], rect[2], outW, sourceW, x, x0, x1);
  int wy = axis(rect[1], rect[3], outH, sourceH, y, y0, y1);
  // Across within each of the two rows first, then down. Each mix rounds to whole bytes, so the
  // other order could differ by one and break the exact match.
  return mix(mix(premultiplied(x0, y0), premultiplied(x1, y0), wx),
             mix(premultiplied(x0, y1), premultiplied(x1, y1), wx), wy);
}

TEST(ScaledCopies, bilinearCopiesMatchTheScalerPixelByPixel) {
  // Opaque, clear and translucent pixels; enlarged, shrunk and fractional parts of the picture,
  // widths that are not a multiple of the pixels handled at once.
  constexpr int kW = 53, kH = 37;
  std::vector<std::uint32_t> source(kW * kH);
  std::uint32_t seed = 99u;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (auto& p : source) {
    const std::uint32_t kind = next() % 3, alpha = kind == 0 ? 0u : kind == 1 ? 255u : next() % 256;
    p = (alpha << 24) | (next() & 0xFFFFFFu);
  }
  detail::SourcePixels from{reinterpret_cast<const std::uint8_t*>(source.data()), kW * 4, kW, kH};
  struct Case {
    float rect[4];
    int w, h;
  };
  // The whole picture enlarged and shrunk, a part that starts between pixels, and a single pixel
  // spread over 9 x 6.
  for (const Case& c : {Case{{0, 0, kW, kH}, 131, 70}, Case{{0, 0, kW, kH}, 19, 11},
                        Case{{3.5f, 2.25f, 30, 20}, 67, 45}, Case{{10, 5, 1, 1}, 9, 6}}) {
    // The first flag asks for the bilinear scaler; the tests above pass false and expect unmixed
    // source colours.
    auto copy = detail::ScaledPicture::make(from, c.rect, c.w, c.h, true, false, false);
    ASSERT_TRUE(copy);
    SDL_Surface* shown = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(shown, nullptr, 0);
    copy->draw(shown, 0, 0, c.w, c.h, 0, 0, {});  // over clear pixels a copy shows as it is held
    int wrong = 0;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        // The pitch is in bytes, so it is divided by four to step in pixels.
        std::uint32_t got = static_cast<std::uint32_t*>(shown->pixels)[y * (shown->pitch / 4) + x];
        std::uint32_t want = referenceBilinear(source, kW, c.rect, c.w, c.h, x, y);
        // The counter rises for every wrong pixel, but only the first three are printed; the check
        // after the loops gives the total.
        if (got != want && wrong++ < 3) ADD_FAILURE() << c.w << "x" << c.h << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0) << c.w << "x" << c.h;
    SDL_FreeSurface(shown);
  }
}

}  // namespace
