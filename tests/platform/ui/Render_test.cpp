// Drawing: with a renderer the canvases draw panels, pictures and labels where the layout puts
// them; the fonts hold every letter of Portuguese and Spanish.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/Assets.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "support/GameFixture.h"

using namespace astro;
using UiDrawing = astro::test::GameTest;

namespace {

// A software renderer on a surface, lent to the engine for one drawn frame.
class Screen {
 public:
  // The order matters: the software renderer draws into the surface, so the surface comes first,
  // and the engine gets the renderer last. RGBA32 fixes the byte order in memory as red, green,
  // blue, alpha on any machine, which at() relies on.
  Screen(Engine& engine, glm::ivec2 size) : engine_(engine) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    engine_.setRenderTarget(renderer_, size);
  }
  // Undoes the constructor from the outside in: the engine and RenderSystem let go of the renderer
  // while it still exists, and the surface goes last because the renderer draws into it.
  ~Screen() {
    engine_.setRenderTarget(nullptr, {surface_->w, surface_->h});
    RenderSystem::forgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  void draw() {
    engine_.frame(1.0f / 60.0f, true);
    // SDL may hold draw calls in a batch. Without the flush, at() could read pixels from before
    // they were carried out.
    SDL_RenderFlush(renderer_);
  }
  SDL_Color at(int x, int y) const {
    // Rows are pitch bytes apart, which may be more than four times the width. Nothing checks the
    // range, so x and y must lie inside the surface.
    auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  /// Pixels of a region brighter than the background.
  int lit(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      // Only the red channel counts, so white letters and a red panel are lit but pure blue or
      // green is not. The right and bottom edges are left out of the region.
      for (int x = x0; x < x1; ++x) n += at(x, y).r > 128 ? 1 : 0;
    }
    return n;
  }

 private:
  Engine& engine_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

}  // namespace

TEST_F(UiDrawing, panelsAndLabelsAreDrawnWhereTheLayoutPutsThem) {
  Text* label = nullptr;
  game.loadScene("Menu", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas", {320, 240});
    Panel& red = ui::createPanel(canvas, "panelRed", ui::Layout::at({0, 0}, {0, 0}, {160, 120}));
    red.color = glm::vec4(1, 0, 0, 1);
    label =
        &ui::createText(canvas, "tTitulo", ui::Layout::at({1, 1}, {0, 0}, {160, 120}), "Ação", 40, FontFace::TitleBold);
  });
  {
    Screen screen(game.engine(), {640, 480});  // twice the reference: everything doubles
    screen.draw();
    SDL_Color inside = screen.at(100, 400);  // lower-left quadrant, y down
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    SDL_Color outside = screen.at(400, 400);
    EXPECT_LT(outside.r, 100);
    EXPECT_GT(screen.lit(320, 0, 640, 240), 200) << "the label's letters";
    // The red panel would count as lit too, so zero here also shows that it stays in the lower
    // half.
    EXPECT_EQ(screen.lit(0, 0, 320, 240), 0) << "nothing else in the upper-left";

    label->setText("");
    // This draws on the same surface, so a count of zero also needs the frame to clear the old
    // letters.
    screen.draw();
    EXPECT_EQ(screen.lit(320, 0, 640, 240), 0) << "an emptied label draws nothing";
  }
  EXPECT_EQ(game.log().texts(LogLevel::Error).size(), 0u);
}

TEST_F(UiDrawing, aMissingPictureIsReportedOnceAndItsColourDrawnInstead) {
  game.loadScene("Menu", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas", {320, 240});
    Image& star = ui::createImage(canvas, "starUi", ui::Layout::stretch(), "ui/nao-existe.png");
    star.color = glm::vec4(0, 0, 1, 1);
  });
  Screen screen(game.engine(), {320, 240});
  screen.draw();
  // The second frame shows that the failed load is not reported again each time the picture is
  // drawn.
  screen.draw();
  EXPECT_EQ(screen.at(160, 120).b, 255);
  EXPECT_EQ(game.log().count("UI IMAGE ui/nao-existe.png NOT LOADED: no such asset"), 1);
}

TEST_F(UiDrawing, aNineSlicedPictureKeepsItsBorderWidthWhileItsMiddleStretches) {
  // A 60 x 60 picture: a red border 12 pixels wide around a green middle.
  astro::test::TempDir pasta;
  const std::string file = (pasta.path() / "moldura.bmp").string();
  SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(art, nullptr, SDL_MapRGBA(art->format, 255, 0, 0, 255));
  SDL_Rect middle{12, 12, 36, 36};
  SDL_FillRect(art, &middle, SDL_MapRGBA(art->format, 0, 255, 0, 255));
  ASSERT_EQ(SDL_SaveBMP(art, file.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(art);

  Image* frame = nullptr;
  game.loadScene("Menu", [&](Scene& s) {
    GameObject& canvas = ui::createCanvas(s, "canvas", {200, 100});
    frame = &ui::createImage(canvas, "moldura", ui::Layout::stretch(), file);
  });
  Screen screen(game.engine(), {200, 100});
  // Both tests want one strong channel and one weak one, so an even blend of red and green passes
  // neither.
  auto red = [&](int x, int y) { return screen.at(x, y).r > 200 && screen.at(x, y).g < 60; };
  auto green = [&](int x, int y) { return screen.at(x, y).g > 200 && screen.at(x, y).r < 60; };
  screen.draw();
  // The picture grows from 60 to 200 pixels across, so its 12 pixel border becomes 12 * 200 / 60 =
  // 40 and covers x = 30.
  EXPECT_TRUE(red(30, 50)) << "stretched whole, the border grows to 40 pixels";

  frame->sliceBorder = 12;
  screen.draw();
  // With the border held at 12 pixels, red fills x below 12 and from 188, and y below 12 and from
  // 88. The points take in the four corners and the four sides.
  for (auto [x, y] : {std::pair{5, 5}, {194, 5}, {5, 94}, {194, 94}, {100, 5}, {100, 94}, {5, 50}, {194, 50}}) {
    EXPECT_TRUE(red(x, y)) << "border at " << x << ", " << y;
  }
  // The point (30, 50) was red when the picture was stretched whole and must now be green.
  for (auto [x, y] : {std::pair{30, 50}, {100, 50}, {170, 50}, {100, 20}, {100, 80}}) {
    EXPECT_TRUE(green(x, y)) << "middle at " << x << ", " << y;
  }

  frame->sliceBorderOnScreen = 6;  // the same art with a border half as wide on screen
  screen.draw();
  EXPECT_TRUE(red(3, 50));
  // x = 9 lies between the new border of 6 and the former one of 12, so it is green only if the
  // narrower width is used.
  EXPECT_TRUE(green(9, 50));
  EXPECT_EQ(game.log().texts(LogLevel::Error).size(), 0u);
}

TEST(Fonts, everyFaceHoldsEveryPortugueseAndSpanishLetter) {
  // A char32_t string holds one code point per element, so the loop checks whole letters and not
  // UTF-8 bytes.
  const std::u32string letters = U"áàâãéêíóôõúüçñÁÀÂÃÉÊÍÓÔÕÚÜÇÑ¿¡ºª";
  for (FontFace face : {FontFace::Sans, FontFace::SansBold, FontFace::Title, FontFace::TitleBold}) {
    TTF_Font* font = fonts::get(face, 24);
    ASSERT_NE(font, nullptr) << fonts::assetName(face);
    for (char32_t c : letters) {
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
          << fonts::assetName(face) << " U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

// A font file cut short is there but cannot be read: it is told as such, naming the file.
TEST(Fonts, aDamagedFontIsToldAsUnreadableNotAsMissing) {
  astro::test::TestGame game;
  astro::test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "fonts");
  {
    // The whole font is looked up before ASTRO_ASSETS points at the temporary folder, where only
    // its first 64 bytes are written.
    std::ifstream whole(assetPath(fonts::assetName(FontFace::Title)), std::ios::binary);
    std::string head(64, '\0');
    whole.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(dir.path() / fonts::assetName(FontFace::Title), std::ios::binary) << head;
  }
  ::setenv("ASTRO_ASSETS", dir.path().c_str(), 1);
  // Fonts opened earlier are dropped, so that the next get has to read the cut file.
  fonts::closeAll();
  EXPECT_EQ(fonts::get(FontFace::Title, 23), nullptr);
  ::unsetenv("ASTRO_ASSETS");
  fonts::closeAll();
  const auto errors = game.log().texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  const std::string expected = std::string("FONT ") + fonts::assetName(FontFace::Title) + " UNREADABLE " +
                               (dir.path() / fonts::assetName(FontFace::Title)).string() + ": ";
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the reason after the colon open.
  EXPECT_EQ(errors[0].rfind(expected, 0), 0u) << errors[0];
}
