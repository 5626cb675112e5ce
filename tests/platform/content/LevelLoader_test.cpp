// The level loader knows Tiled, not this game: the map properties it takes come from the schema
// it is given.
#include "platform/content/LevelLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/GameFixture.h"

namespace {

// Puts another game's schema in place for one test, and the previous one back after it.
class OutroEsquema {
 public:
  explicit OutroEsquema(astro::LevelSchema s) : antes_(astro::LevelLoader::schema()) {
    astro::LevelLoader::setSchema(std::move(s));
  }
  ~OutroEsquema() { astro::LevelLoader::setSchema(antes_); }

 private:
  astro::LevelSchema antes_;
};

}  // namespace

TEST(LevelLoader, takesTheMapPropertiesOfTheSchemaItIsGivenAndRefusesTheRestByName) {
  astro::test::TestGame game;
  astro::LevelSchema s;
  s.mapProperties = {{"depth", [](const astro::tiled::Property& p) { return p.value.is_number_integer(); }},
                     {"theme", nullptr}};
  OutroEsquema esquema(std::move(s));
  auto mapa = [&](const char* nome, const char* tipo, nlohmann::json valor) {
    nlohmann::json m = {{"type", "map"},
                        {"orientation", "orthogonal"},
                        {"width", 4},
                        {"height", 4},
                        {"tilewidth", 64},
                        {"tileheight", 64},
                        {"infinite", false},
                        {"tilesets", nlohmann::json::array()},
                        {"layers", nlohmann::json::array()},
                        {"properties", {{{"name", nome}, {"type", tipo}, {"value", valor}}}}};
    auto file = game.dataDir() / "m.tmj";
    std::ofstream(file) << m.dump();
    return file;
  };
  struct Caso {
    const char* nome;
    const char* tipo;
    nlohmann::json valor;
    std::string erro;  // empty: no complaint about the map's properties
  };
  const std::vector<Caso> casos = {
      {"nivel", "int", 1, "unknown map property \"nivel\" (maps take depth, theme)"},
      {"depth", "string", "deep", "map property \"depth\" (string) has a value of the wrong kind"},
  };
  for (const auto& c : casos) {
    auto file = mapa(c.nome, c.tipo, c.valor);
    std::string erro;
    astro::LevelInfo info;
    game.loadScene("m", [&](astro::Scene& scene) { EXPECT_FALSE(astro::LevelLoader::build(scene, file, info, erro)); });
    EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
  }
}
