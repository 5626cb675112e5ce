// Reading Tiled maps: coordinates, tilesets, flip bits, classes, and faults that name their place.
#include "platform/content/TiledMap.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/GameFixture.h"

using namespace astro;

namespace {

// Takes a small valid map as JSON, damages or enlarges it, and checks what tiled::parseMap and
// tiled::loadMap return and which error text they leave. smallMap supplies the map and the fixture
// writes the tileset it names into a temporary folder, so a case that alters one thing can fail
// for that alone. The fixture's parse turns the JSON into text and passes it with a path in that
// folder, against which relative tileset names are resolved. The map files on disk come in with
// loadMap, where the kind and size of the file matter.
nlohmann::json smallMap() {
  return nlohmann::json::parse(R"({
    "type": "map", "version": "1.8", "orientation": "orthogonal", "renderorder": "right-down",
    "width": 4, "height": 3, "tilewidth": 64, "tileheight": 64, "infinite": false,
    "properties": [{"name": "nivel", "type": "int", "value": 1}, {"name": "cameraSize", "type": "float", "value": 5.5}],
    "tilesets": [{"firstgid": 1, "source": "chao.tsj"}],
    "layers": [
      {"id": 1, "type": "tilelayer", "name": "chao", "width": 4, "height": 3, "opacity": 1, "visible": true,
       "x": 0, "y": 0, "data": [0, 0, 0, 0,  0, 0, 0, 2147483650,  1, 1, 1, 1]},
      {"id": 2, "type": "objectgroup", "name": "objetos", "objects": [
        {"id": 7, "name": "", "type": "astronauta", "x": 96, "y": 128, "width": 0, "height": 0, "point": true,
         "rotation": 0, "visible": true},
        {"id": 8, "name": "inimigoA", "class": "inimigo1", "x": 128, "y": 64, "width": 64, "height": 64,
         "rotation": 0, "visible": true, "properties": [{"name": "vida", "type": "int", "value": 10}]}]}
    ]})");
}

// Each test gets a fresh folder holding chao.tsj, whose 8 tiles take the ids 1 to 8 in smallMap.
// The image it names is not written, so parsing must not depend on it.
class TiledFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir.path() / "chao.tsj") << R"({"type": "tileset", "name": "chao", "tilewidth": 64,
      "tileheight": 64, "tilecount": 8, "columns": 4, "image": "../art/chao.png", "imagewidth": 256,
      "imageheight": 128, "margin": 0, "spacing": 0})";
  }
  // Fase_t.tmj is never created: the path serves to find tilesets beside it and to name the map in
  // errors.
  std::optional<tiled::Map> parse(const nlohmann::json& j, std::string& error) {
    return tiled::parseMap(j.dump(), dir.path() / "Fase_t.tmj", error);
  }
  astro::test::TempDir dir;
};

}  // namespace

TEST_F(TiledFiles, readsLayersObjectsTilesetsAndWorldCoordinates) {
  std::string error;
  auto map = parse(smallMap(), error);
  ASSERT_TRUE(map) << error;
  ASSERT_EQ(map->layers.size(), 2u);
  const auto& chao = map->layers[0];
  // The stored number is 2147483650, which is 2^31 + 2: the top bit is a flip and the rest is tile
  // 2.
  EXPECT_EQ(chao.data[7], 2u);  // flip bit cleared...
  EXPECT_EQ(chao.flips[7], 1);  // ...and kept apart
  ASSERT_EQ(map->tilesets.size(), 1u);
  // The image path is relative to the tileset file's folder, and its ".." is folded away in the
  // text.
  EXPECT_EQ(map->tilesets[0].image, (dir.path() / "../art/chao.png").lexically_normal());
  const auto& objects = map->layers[1].objects;
  EXPECT_EQ(objects[0].className, "astronauta");
  EXPECT_EQ(objects[1].className, "inimigo1");  // newer Tiled writes "class"
  EXPECT_EQ(tiled::findProperty(objects[1].properties, "vida")->value, 10);
  // One tile is one unit, y up, origin at the bottom-left corner.
  EXPECT_EQ(map->toWorld(objects[0].x, objects[0].y), glm::vec2(1.5f, 1.0f));
}

TEST_F(TiledFiles, faultsNameTheFileAndThePlace) {
  // spoil damages a valid map in place; fault is a part of the error that must result, so the
  // wording around it may vary.
  struct Case {
    std::function<void(nlohmann::json&)> spoil;
    std::string fault;
  };
  std::vector<Case> cases = {
      {[](auto& j) { j["layers"][0]["data"].erase(0); }, "layer \"chao\": \"data\" has 11 tiles, the layer needs 12"},
      {[](auto& j) { j["layers"][0]["data"][0] = 99; }, "layer \"chao\": tile 99 at column 0, row 0 is in no tileset"},
      {[](auto& j) { j["layers"][0]["encoding"] = "base64"; }, "layer \"chao\": tile data must be saved as CSV"},
      {[](auto& j) { j["layers"][1]["objects"][1]["properties"][0]["value"] = "dez"; },
       "layer \"objetos\": object 8 \"inimigoA\": property \"vida\": the value does not match its type \"int\""},
      {[](auto& j) { j["orientation"] = "isometric"; }, "orientation \"isometric\""},
      {[](auto& j) { j["tilesets"][0]["source"] = "nenhum.tsj"; }, "nenhum.tsj: no such file"},
      {[](auto& j) { j["tilesets"][0]["source"] = "/dev/zero"; }, "tileset /dev/zero: not a regular file"},
      {[](auto& j) { j.erase("tilewidth"); }, "missing \"tilewidth\""},
      {[](auto& j) { j["layers"][1]["type"] = "strange"; }, "layer \"objetos\": unknown layer type \"strange\""},
      // Numbers that would become infinite, overflow or ask for gigabytes are refused by place.
      {[](auto& j) { j["layers"][1]["objects"][0]["x"] = 1e308; }, "object 7: \"x\" is 1e+308, outside"},
      {[](auto& j) { j["layers"][1]["objects"][1]["width"] = -64; },
       "object 8 \"inimigoA\": \"width\" is -64, outside"},
      {[](auto& j) { j["layers"][0]["offsetx"] = 1e308; }, "layer \"chao\": \"offsetx\" is 1e+308, outside"},
      {[](auto& j) { j["layers"][0]["opacity"] = 7; }, "layer \"chao\": \"opacity\" is 7, outside 0 to 1"},
      {[](auto& j) { j["layers"][0]["data"][0] = 4294967296; }, "layer \"chao\": tile 0 is not a tile id"},
      {[](auto& j) { j["layers"][1]["objects"][1]["properties"][0]["value"] = std::int64_t{1000000000000}; },
       "property \"vida\": 1000000000000 does not fit a 32-bit whole number"},
      {[](auto& j) { j["properties"][1]["value"] = 1e300; }, "property \"cameraSize\": 1e+300 is outside"},
      {[](auto& j) { j["tilewidth"] = 1e10; }, "\"tilewidth\" must be a whole number"},
      {[](auto& j) {
         // An inline tileset replaces the external one, so the count comes from the map itself.
         j["tilesets"][0] = {{"firstgid", 1},           {"name", "grande"}, {"tilewidth", 64}, {"tileheight", 64},
                             {"tilecount", 2147483647}, {"columns", 4},     {"image", "x.png"}};
       },
       "tileset \"grande\": \"tilecount\" is 2147483647, outside 0 to 65536"},
      {[](auto& j) {
         // The count of 1000 is acceptable by itself; the sum is not. The last id would be
         // 268435000 + 999 = 268435999, beyond the 268435455 that fit in 28 bits once the four
         // flag bits are set aside.
         j["tilesets"][0] = {{"firstgid", 268435000}, {"name", "fim"}, {"tilewidth", 64}, {"tileheight", 64},
                             {"tilecount", 1000},     {"columns", 4},  {"image", "x.png"}};
       },
       "tileset \"fim\": its tiles run past the largest tile id"},
      {[](auto& j) {
         nlohmann::json group = j["layers"][1];
         // Wraps the object layer in 17 groups, one more than the 16 allowed.
         for (int i = 0; i < 17; ++i) group = {{"type", "group"}, {"name", "g"}, {"layers", {group}}};
         j["layers"][1] = group;
       },
       "layer \"g\": groups nest more than 16 deep"},
      {[](auto& j) { j["layers"][0]["name"] = nullptr; }, "\"name\" must be text"},
      {[](auto& j) {
         auto& p = j["layers"][1]["objects"][1]["properties"];
         p.push_back(p[0]);
         p.push_back(p[0]);
       },
       "object 8 \"inimigoA\": property \"vida\": given more than once"},
  };
  for (const auto& c : cases) {
    // A new map for each case, so that no damage carries over into the next.
    auto j = smallMap();
    c.spoil(j);
    std::string error;
    EXPECT_FALSE(parse(j, error));
    EXPECT_NE(error.find(c.fault), std::string::npos) << "got: " << error;
    EXPECT_NE(error.find("Fase_t.tmj"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(tiled::parseMap("{\n  \"type\": \"map\",\n  oops\n}", "x.tmj", error));
  // The position counts from 1: the stray word starts after two spaces on the third line.
  EXPECT_EQ(error, "x.tmj:3:3: not valid JSON");
  // Nesting is refused before the parser builds it; a number past a double's range by the parser.
  EXPECT_FALSE(tiled::parseMap(std::string(100000, '[') + std::string(100000, ']'), "deep.tmj", error));
  // With one bracket per column, the 49th bracket is the first one past the limit of 48.
  EXPECT_EQ(error, "deep.tmj:1:49: lists and objects nest more than 48 deep");
  EXPECT_FALSE(tiled::parseMap(R"({"type": "map", "width": 1e400})", "big.tmj", error));
  EXPECT_EQ(error, "big.tmj: number overflow parsing '1e400'");
}

TEST_F(TiledFiles, aMapThatIsNoRegularFileOrTooLargeIsRefusedWithoutReadingIt) {
  // Opening a pipe that has no writer blocks the reader, so a loader that opened it before
  // checking its kind would hang this test.
  const auto fifo = dir.path() / "fifo.tmj";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto big = dir.path() / "big.tmj";
  // The ofstream before the comma creates the file, which resize_file needs to exist. The size is
  // 8388609 bytes, one more than the limit.
  std::filesystem::resize_file((std::ofstream(big), big), (8u << 20) + 1);  // sparse: no bytes written
  struct Case {
    std::filesystem::path file;
    std::string error;
  } cases[] = {
      {fifo, fifo.string() + ": not a regular file"},
      {"/dev/zero", "/dev/zero: not a regular file"},
      {dir.path(), dir.path().string() + ": a folder, not a file"},
      {big, big.string() +
                ": the map alone comes to more than 8388608 bytes, the most a map and its tilesets may read together"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(tiled::loadMap(c.file, error));
    EXPECT_EQ(error, c.error);
  }
}

// A tileset named many times is read once; the map and everything it names share one budget, so
// a small map naming a large tileset fifty times is refused without reading it fifty times.
TEST_F(TiledFiles, aTilesetNamedManyTimesIsReadOnceAndTheMapsReadsHaveOneBudget) {
  nlohmann::json j = smallMap();
  // Each copy starts 8 ids after the one before, so the ranges touch without overlapping: the
  // second covers 9 to 16 and the last starts at 393.
  for (int i = 1; i < 50; ++i) j["tilesets"].push_back({{"firstgid", 1 + 8 * i}, {"source", "chao.tsj"}});
  std::string error;
  auto map = parse(j, error);
  ASSERT_TRUE(map) << error;
  ASSERT_EQ(map->tilesets.size(), 50u);
  EXPECT_EQ(map->tilesets[49].firstGid, 1 + 8 * 49);
  EXPECT_EQ(map->tilesets[49].tileCount, 8);
  EXPECT_EQ(map->tilesets[49].source, (dir.path() / "chao.tsj").lexically_normal());

  // A tileset of 200 KiB (a long list of tiles) fits once, not fifty times.
  std::string tiles;
  // The doubled braces are fmt's escape for single ones. The 4000 entries come to about 119,000
  // characters, and the 51,200 spaces added below bring the file to about 170,000 bytes.
  for (int id = 0; id < 4000; ++id) tiles += (id ? "," : "") + fmt::format(R"({{"id": {}, "type": "pedra"}})", id);
  std::ofstream(dir.path() / "grande.tsj") << R"({"type": "tileset", "name": "grande", "tilewidth": 64,
      "tileheight": 64, "tilecount": 4096, "columns": 64, "image": "g.png", "imagewidth": 4096,
      "imageheight": 4096, "tiles": [)" + tiles + std::string(50 * 1024, ' ') +
                                                  "]}";
  nlohmann::json grande = smallMap();
  grande["tilesets"].push_back({{"firstgid", 9}, {"source", "grande.tsj"}});
  // Shows that the file is valid and fits once, so the refusal below can only come from repeating
  // it.
  EXPECT_TRUE(parse(grande, error)) << error;
  // With the one already there this makes fifty mentions. Each counts against the budget even
  // though the file is the same: 50 times 170,000 is about 8.5 million, over 8388608. The first
  // ids are 4096 apart, so no ranges collide.
  for (int i = 1; i < 50; ++i) grande["tilesets"].push_back({{"firstgid", 9 + 4096 * i}, {"source", "grande.tsj"}});
  EXPECT_FALSE(parse(grande, error));
  EXPECT_EQ(error, (dir.path() / "Fase_t.tmj").string() + ": with tileset " + (dir.path() / "grande.tsj").string() +
                       " comes to more than 8388608 bytes, the most a map and its tilesets may read together");

  nlohmann::json muitos = smallMap();
  // Added to the one smallMap has, these make 257. The file is tiny, so the limit on the number of
  // tilesets is met before the one on bytes.
  for (int i = 1; i <= 256; ++i) muitos["tilesets"].push_back({{"firstgid", 1 + 8 * i}, {"source", "chao.tsj"}});
  EXPECT_FALSE(parse(muitos, error));
  EXPECT_EQ(error, (dir.path() / "Fase_t.tmj").string() + ": 257 tilesets, more than the 256 a map may name");
}
