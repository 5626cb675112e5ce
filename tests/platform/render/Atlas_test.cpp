// Atlas indexes read from files: frames, pivots and units; faults named with their file; an
// unreadable image shown as placeholders.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/render/RenderTestKit.h"

using namespace astro;
using namespace astro::test;

namespace {

// The stream is a temporary, closed when the statement ends, so the text is on disk before the
// caller loads the file.
void write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

int errorsStartingWith(const LogCapture& log, const std::string& start) {
  int n = 0;
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test that adds 0 or 1.
  for (const auto& line : log.texts(LogLevel::Error)) n += line.rfind(start, 0) == 0;
  return n;
}

TEST_F(RenderTest, anAtlasIndexGivesFramesWithTheirPivotsAndUnits) {
  SDL_Surface* image =
      makeImage(30, 20, {{0, 0, 10, 20, Color::bytes(255, 0, 0)}, {10, 0, 20, 20, Color::bytes(0, 0, 255)}});
  savePng(image, (game.dataDir() / "herois.png").string());
  SDL_FreeSurface(image);
  // At 10 pixels per unit the 10 x 20 frame measures 1 x 2 units. pivotY counts from the bottom,
  // so 0 puts the pivot at the feet, unlike the y of a "pivot" pair.
  write(game.dataDir() / "herois.json", R"({"image": "herois.png", "pixelsPerUnit": 10,
      "frames": {"pe": {"x": 0, "y": 0, "w": 10, "h": 20, "pivotX": 0.5, "pivotY": 0},
                 "azul": {"x": 10, "y": 0, "w": 20, "h": 20}}})");
  auto loaded = Atlas::load((game.dataDir() / "herois.json").string());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded, Atlas::load((game.dataDir() / "herois.json").string()));  // shared
  ASSERT_EQ(loaded->frameCount(), 2);
  Sprite pe = Sprite::find(loaded, "pe");
  EXPECT_EQ(pe.size(), glm::vec2(1, 2));
  EXPECT_EQ(pe.pivot(), glm::vec2(0.5f, 0));
  EXPECT_EQ(Sprite::find(loaded, "azul").pivot(), glm::vec2(0.5f));
  // Drawn with its feet on the object's position.
  GameObject& o = game.scene().createObject("heroi");
  o.addComponent<SpriteRenderer>(pe);
  draw();
  // The view has 10 pixels per unit with the object at row 50, so the sprite fills rows 30 to 50.
  // A centred pivot would fill 40 to 60 and turn row 55 red as well.
  EXPECT_TRUE(sameColor(at(100, 45), kRed));
  EXPECT_TRUE(sameColor(at(100, 55), kBackground));
  EXPECT_TRUE(game.log().texts(LogLevel::Error).empty());
}

// Several bodies probe number limits: 1e300 and 1e39 do not fit a float, 4294967296 is 2 to the
// 32nd and would wrap to 0 in 32 bits, and 1e400 does not fit even a double. The 100000 open
// brackets check that deep nesting ends in an error, not a stack overflow.
TEST_F(RenderTest, aBadIndexIsRefusedWithItsFileAndFault) {
  struct Case {
    const char* file;
    std::string body;
    const char* fault;
  } cases[] = {
      {"a.json", "{", "not JSON"},
      {"b.json", R"({"frames": {}})", "needs \"image\", the file name of the picture"},
      {"c.json", R"({"image": "x.png", "frames": {"f": {"x": 0, "y": 0, "w": 0, "h": 4}}})",
       "frame \"f\" has a negative or empty rectangle"},
      {"d.json", R"({"image": "x.png", "frames": {"f": {"x": 0, "w": 2, "h": 4}}})",
       "frame \"f\" needs a whole number \"y\""},
      {"e.json", R"({"image": "x.png", "pixelsPerUnit": 0, "frames": {}})", "\"pixelsPerUnit\" must be above 0"},
      {"f.json", R"({"image": "x.png", "pixelsPerUnit": 1e300, "frames": {}})", "\"pixelsPerUnit\" must be above 0"},
      {"g.json", R"({"image": "x.png", "frames": {"f": {"x": 0, "y": 0, "w": 4, "h": 4, "pivot": [0.5, 1e39]}}})",
       "frame \"f\": a pivot is outside -100 to 100"},
      {"h.json", R"({"image": "x.png", "frames": {"f": {"x": 4294967296, "y": 0, "w": 4, "h": 4}}})",
       "frame \"f\": \"x\" is 4294967296, outside -65536 to 65536 pixels"},
      {"i.json", R"({"image": "x.png", "frames": {}, "n": 1e400})", "not JSON at "},
      {"j.json", std::string(100000, '['), "not JSON at "},
  };
  for (const Case& c : cases) {
    auto path = game.dataDir() / c.file;
    write(path, c.body);
    EXPECT_FALSE(Atlas::load(path.string()));
    // The log gathers the errors of the whole loop, so the prefix carries the path: each file must
    // be reported exactly once, under its own name.
    EXPECT_EQ(errorsStartingWith(game.log(), "ATLAS " + path.string() + ": " + c.fault), 1) << c.file;
  }
  // A path that leads to no file has a message of its own, apart from the faults found inside an
  // index.
  EXPECT_FALSE(Atlas::load("sprites/nao-existe"));
  EXPECT_EQ(game.log().count("ATLAS NOT FOUND: \"sprites/nao-existe\""), 1);
}

TEST_F(RenderTest, anUnreadableImageIsReportedOnceAndItsFramesShowAsPlaceholders) {
  write(game.dataDir() / "sem-imagem.json",
        R"({"image": "sumiu.png", "pixelsPerUnit": 10, "frames": {"f": {"x": 0, "y": 0, "w": 10, "h": 10}}})");
  auto loaded = Atlas::load((game.dataDir() / "sem-imagem.json").string());
  // The index alone decides whether loading succeeds; the missing picture does not make it fail.
  ASSERT_TRUE(loaded);
  GameObject& o = game.scene().createObject("fantasma");
  o.addComponent<SpriteRenderer>(Sprite::find(loaded, "f"));
  draw();
  // The second frame would log the error again if the failed image were retried or reported at
  // each draw.
  draw();
  int lines = 0;
  for (const auto& line : game.log().texts(LogLevel::Error)) lines += line.find("sumiu.png") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // The frame is 1 unit, 10 pixels, about the centre of the view, so it covers columns 95 to 105
  // and rows 45 to 55; this pixel lies near its top left corner.
  EXPECT_TRUE(sameColor(at(97, 47), {255, 0, 255, 255}));
}

}  // namespace
