// The places a map's "mundo" names: the fourteen of the levels and the six old world names, each
// with its tileset beside the maps and its backdrop drawn; a map of each builds its place's
// backdrop; and an unknown name is refused with the names listed.
#include "common/lugares.h"

#include <gtest/gtest.h>

#include <fstream>

#include "art/AtlasIndex.h"
#include "platform/content/Assets.h"
#include "scenes/montaFase.h"
#include "support/GameFixture.h"

namespace {

// Checks the table of places on its own first, then against the files and atlas frames each place
// needs, and last by building real levels. For the last part the fixture writes an altered copy of
// one test map to disk, loads it through montaFase and deletes it afterwards. The loops run over
// lugares() itself, so a place added to the table is checked against its files and built without a
// change to them.
class Lugares : public astro::test::GameTest {
 protected:
  // A copy of the run test level as this place, beside the test levels.
  std::filesystem::path mapaDe(const std::string& mundo, const std::string& tileset) {
    std::ifstream in(astro::levelPath("test/run.tmj"));
    nlohmann::json j = nlohmann::json::parse(in);
    // The place is given the way a map gives it, as a string property named "mundo".
    j["properties"].push_back({{"name", "mundo"}, {"type", "string"}, {"value", mundo}});
    // Only the first tileset is redirected; the path is relative to the test folder where the copy
    // is written.
    j["tilesets"][0]["source"] = "../tilesets/" + tileset + ".tsj";
    const std::string teste = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The running test's name goes into the file name, so two tests do not write the same file;
    // calls within one test overwrite it.
    arquivo = astro::levelPath("test/." + teste + ".tmj");
    // The temporary stream closes at the end of this statement, so the whole map is on disk before
    // it is loaded.
    std::ofstream(arquivo) << j.dump();
    return arquivo;
  }
  void TearDown() override {
    // The path stays empty when a test made no map, and then there is nothing to delete.
    if (!arquivo.empty()) std::filesystem::remove(arquivo);
  }
  bool monta(const std::filesystem::path& mapa, std::string& erro) {
    bool ok = false;
    game.engine().loadSceneNow("t", [&](astro::Scene& s) { ok = montaFase(s, mapa, erro); });
    return ok;
  }
  std::filesystem::path arquivo;
};

}  // namespace

TEST(LugaresDoMundo, theFourteenPlacesComeFirstInLevelOrderAndTheSixWorldsStay) {
  const char* esperados[] = {"lua_pouso",     "lua_crateras",    "asteroide_mina", "asteroide_doca", "selva_chao",
                             "selva_copa",    "gelo_superficie", "gelo_nucleo",    "estacao_anel",   "estacao_reator",
                             "lava_planicie", "lava_forja",      "nave_hangar",    "nave_nucleo",    "lua",
                             "asteroide",     "selva",           "gelo",           "lava",           "estacao"};
  // Fatal, because the loop below indexes lugares() by the length of the expected list.
  ASSERT_EQ(lugares().size(), std::size(esperados));
  for (size_t i = 0; i < std::size(esperados); ++i) {
    EXPECT_EQ(lugares()[i].nome, esperados[i]);
    // Compares addresses: the lookup must return the table's own entry, not a copy.
    EXPECT_EQ(lugarDoMundo(esperados[i]), &lugares()[i]);
  }
  // The lookup is case sensitive, and an unknown or empty name gives null instead of the default
  // place.
  EXPECT_EQ(lugarDoMundo("Lua"), nullptr);
  EXPECT_EQ(lugarDoMundo(""), nullptr);
  EXPECT_EQ(lugarPadrao().nome, "lua");
}

TEST(LugaresDoMundo, everyPlaceHasItsTilesetBesideTheMapsAndItsBackdropDrawn) {
  const auto& atlas = astro::test::AtlasIndex::game();
  for (const Lugar& l : lugares()) {
    SCOPED_TRACE(std::string(l.nome));
    EXPECT_TRUE(std::filesystem::exists(astro::levelPath("tilesets/" + l.tileset() + ".tsj")));
    EXPECT_TRUE(std::filesystem::exists(astro::levelPath("tilesets/" + l.tileset() + "-64.png")));
    const std::string tiles = "tiles/" + std::string(l.nome) + "/";
    for (const char* t : {"solo", "solo_n", "solo_nlso", "solo_in_sl", "parede", "parede_n", "deco_4"}) {
      EXPECT_TRUE(atlas.has(tiles + t)) << tiles + t;
    }
    std::vector<std::string> fundo{l.nebulosa(), l.planetas(), l.horizonte()};
    if (l.meio) fundo.push_back(l.meioDoFundo());
    // The first six characters of the backdrop name are swapped for "fundo/" to get the atlas
    // name.
    for (const std::string& f : fundo) EXPECT_TRUE(atlas.has("fundo/" + f.substr(6))) << f;
  }
}

TEST_F(Lugares, aMapOfAPlaceBuildsThatPlacesBackdropAndAnUnknownNameIsRefused) {
  for (const Lugar& l : lugares()) {
    SCOPED_TRACE(std::string(l.nome));
    std::string erro;
    ASSERT_TRUE(monta(mapaDe(std::string(l.nome), l.tileset()), erro)) << erro;
    EXPECT_NE(game.scene().findByName(l.planetas()), nullptr);
    EXPECT_NE(game.scene().findByName(l.horizonte()), nullptr);
    // Checked both ways: the middle layer must exist when the place has one and be absent when it
    // has none.
    EXPECT_EQ(game.scene().findByName(l.meioDoFundo()) != nullptr, l.meio);
  }
  std::string erro;
  EXPECT_FALSE(monta(mapaDe("marte", "tiles_lua"), erro));
  EXPECT_NE(erro.find("map property \"mundo\" (string) must be the name of a place: lua_pouso, lua_crateras, "),
            std::string::npos)
      << erro;
  EXPECT_NE(erro.find(", estacao"), std::string::npos) << erro;
}
