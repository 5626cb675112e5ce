// The live reload's watch: a save of the map or of its tileset is seen once, and nothing else is.
#include "platform/content/LevelWatch.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/GameFixture.h"

namespace {

// Moves the modification time forward from the file's present stamp, so two saves in quick
// succession still differ and the test never sleeps.
void toca(const std::filesystem::path& arquivo, int segundos) {
  std::filesystem::last_write_time(arquivo, std::filesystem::last_write_time(arquivo) + std::chrono::seconds(segundos));
}

}  // namespace

TEST(LevelWatch, seesEachSaveOfTheMapOrItsTilesetOnceAndAMapThatGoes) {
  astro::test::TempDir pasta;
  const auto mapa = pasta.path() / "F.tmj";
  const auto tileset = pasta.path() / "t.tsj";
  std::ofstream(tileset) << R"({"type": "tileset", "name": "t", "tilewidth": 64, "tileheight": 64, "tilecount": 1,
                                "columns": 1, "image": "t.png", "imagewidth": 64, "imageheight": 64})";
  std::ofstream(mapa) << R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 2, "tilewidth": 64,
                             "tileheight": 64, "infinite": false, "layers": [],
                             "tilesets": [{"firstgid": 1, "source": "t.tsj"}]})";
  // Built after both files exist, so their present stamps are the starting point and the first
  // question answers no.
  astro::LevelWatch watch(mapa);
  EXPECT_FALSE(watch.changed());
  toca(tileset, 2);
  EXPECT_TRUE(watch.changed()) << "the tileset was saved";
  EXPECT_FALSE(watch.changed()) << "once";
  toca(mapa, 2);
  EXPECT_TRUE(watch.changed());
  // Writing resets the stamp to the present, so 4 seconds are added: with 2 it could land on the
  // stamp the map already had.
  std::ofstream(mapa) << "{ half a map";
  toca(mapa, 4);
  EXPECT_TRUE(watch.changed()) << "a map that no longer parses";
  toca(tileset, 4);
  EXPECT_TRUE(watch.changed()) << "its tileset is still watched";
  // A vanished map counts as one change, after which its absence is the known state.
  std::filesystem::remove(mapa);
  EXPECT_TRUE(watch.changed()) << "the map went";
  EXPECT_FALSE(watch.changed());
}
