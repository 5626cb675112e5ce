// Reading Tiled maps: coordinates, tilesets, flip bits, classes, and faults that name their place.
#include "platform/content/TiledMap.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/GameFixture.h"

using namespace astro;

namespace {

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

class TiledFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir.path() / "chao.tsj") << R"({"type": "tileset", "name": "chao", "tilewidth": 64,
      "tileheight": 64, "tilecount": 8, "columns": 4, "image": "../art/chao.png", "imagewidth": 256,
      "imageheight": 128, "margin": 0, "spacing": 0})";
  }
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
  EXPECT_EQ(chao.data[7], 2u);  // flip bit cleared...
  EXPECT_EQ(chao.flips[7], 1);  // ...and kept apart
  ASSERT_EQ(map->tilesets.size(), 1u);
  EXPECT_EQ(map->tilesets[0].image, (dir.path() / "../art/chao.png").lexically_normal());
  const auto& objects = map->layers[1].objects;
  EXPECT_EQ(objects[0].className, "astronauta");
  EXPECT_EQ(objects[1].className, "inimigo1");  // newer Tiled writes "class"
  EXPECT_EQ(tiled::findProperty(objects[1].properties, "vida")->value, 10);
  // One tile is one unit, y up, origin at the bottom-left corner.
  EXPECT_EQ(map->toWorld(objects[0].x, objects[0].y), glm::vec2(1.5f, 1.0f));
}

TEST_F(TiledFiles, faultsNameTheFileAndThePlace) {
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
      {[](auto& j) { j["tilesets"][0]["source"] = "nenhum.tsj"; }, "nenhum.tsj: cannot be opened"},
      {[](auto& j) { j.erase("tilewidth"); }, "missing \"tilewidth\""},
      {[](auto& j) { j["layers"][1]["type"] = "strange"; }, "layer \"objetos\": unknown layer type \"strange\""},
  };
  for (const auto& c : cases) {
    auto j = smallMap();
    c.spoil(j);
    std::string error;
    EXPECT_FALSE(parse(j, error));
    EXPECT_NE(error.find(c.fault), std::string::npos) << "got: " << error;
    EXPECT_NE(error.find("Fase_t.tmj"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(tiled::parseMap("{\n  \"type\": \"map\",\n  oops\n}", "x.tmj", error));
  EXPECT_EQ(error, "x.tmj:3:3: not valid JSON");
}
