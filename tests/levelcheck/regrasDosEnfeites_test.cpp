// Honest decorations: in a place's map, hazard-like and pickup-like art is refused in the walkable
// band, tiles and decoration objects alike, and allowed on back walls or above the band; the maps
// of the older world names are left as they are.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "levelcheck/verificaFase.h"
#include "platform/content/Assets.h"

namespace {

// Writes changed copies of a showcase map to disk, runs the level checker on them and compares the
// decoration findings with the place and text expected. A case edits a fresh JSON copy of the map
// through the layer, cell and object helpers. The copy then goes to a temporary file beside the
// showcase, and the checker's findings are narrowed to the decoration rule. World coordinates
// count up from the bottom of a map 16 cells high, while the map's rows and pixels count down from
// the top, so the helpers flip y.
constexpr int kAltura = 16, kLargura = 40;

// Reads the file anew at each call, so one case's edits can't reach the next. A missing file makes
// the parser throw, which fails the test.
nlohmann::json vitrine() {
  std::ifstream in(astro::levelPath("test/lugar_lua_pouso.tmj"));
  return nlohmann::json::parse(in);
}

// Returns a reference into the caller's map, so writing through it edits that map; the reference
// must not outlive it. An unknown layer name throws instead of quietly editing nothing.
nlohmann::json& camada(nlohmann::json& mapa, const std::string& nome) {
  for (auto& l : mapa["layers"]) {
    if (l["name"] == nome) return l;
  }
  throw std::runtime_error("no layer " + nome);
}

// The cell whose bottom-left corner is at world (x, y).
size_t celula(int x, int y) {
  // Rows are stored top first: (8, 2) gives row 16 - 1 - 2 = 13 and index 13 * 40 + 8 = 528, which
  // the checker reports as tile (8, 13).
  return static_cast<size_t>((kAltura - 1 - y) * kLargura + x);
}

std::vector<std::string> achadosDeEnfeite(const nlohmann::json& mapa) {
  const std::string teste = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // The copy sits in the showcase's own folder because the map names its tilesets by relative
  // path. The running test's name keeps two tests from writing the same file.
  const auto arquivo = astro::levelPath("test/." + teste + ".tmj");
  // The unnamed stream closes at the end of this statement, so the whole map is on disk before the
  // checker opens it.
  std::ofstream(arquivo) << mapa.dump();
  std::vector<std::string> out;
  for (const auto& a : verificaFase(arquivo, nullptr)) {
    // Findings of other rules are dropped here, so an empty result speaks for the decoration rule
    // alone.
    if (a.regra == "decoration") out.push_back(a.onde + ": " + a.texto);
  }
  std::filesystem::remove(arquivo);
  return out;
}

// Position is in world units and becomes pixels from the top: (10, 2) is written as x = 640, y =
// (16 - 2) * 64 = 896.
nlohmann::json enfeite(int id, const char* frame, double x, double y, int ordem) {
  return {{"id", id},
          {"name", ""},
          {"type", "enfeite"},
          {"x", x * 64},
          {"y", (kAltura - y) * 64},
          {"width", 0},
          {"height", 0},
          {"point", true},
          {"rotation", 0},
          {"visible", true},
          {"properties",
           {{{"name", "atlas"}, {"type", "string"}, {"value", "sprites/enfeites_lua"}},
            {{"name", "frame"}, {"type", "string"}, {"value", frame}},
            {{"name", "ordem"}, {"type", "int"}, {"value", ordem}}}}};
}

}  // namespace

TEST(RegrasDosEnfeites, hazardAndPickupArtIsRefusedInTheWalkableBandOnlyInFrontOfTheBackWalls) {
  const int kAntena = 29;  // deco_3, the antenna with its red glow: hazard-like (gid = id + 1)
  EXPECT_TRUE(achadosDeEnfeite(vitrine()).empty()) << "the showcase is honest";

  struct Caso {
    const char* nome;
    std::function<void(nlohmann::json&)> muda;
    const char* achado;  // the start of the one finding, or "" for none
  };
  const Caso casos[] = {
      {"a glowing antenna on the floor", [&](auto& m) { camada(m, "fundo")["data"][celula(8, 2)] = kAntena; },
       "tile (8, 13): hazard-like tile \"tiles/lua_pouso/deco_3\" on layer \"fundo\" stands in the walkable band"},
      {"the same just under 2.5 u up", [&](auto& m) { camada(m, "fundo")["data"][celula(8, 4)] = kAntena; },
       "tile (8, 11): hazard-like"},
      {"the same on the back wall", [&](auto& m) { camada(m, "parede")["data"][celula(20, 2)] = kAntena; }, ""},
      {"the same high above the floor", [&](auto& m) { camada(m, "fundo")["data"][celula(8, 6)] = kAntena; }, ""},
      {"a beacon mast in front",
       [&](auto& m) { camada(m, "objetos")["objects"].push_back(enfeite(90, "enfeite/farol", 10, 2, 5)); },
       "object 90: hazard-like \"enfeite/farol\" reaches into the walkable band"},
      {"a beacon mast hung above the band",
       [&](auto& m) { camada(m, "objetos")["objects"].push_back(enfeite(90, "enfeite/farol", 10, 5, 5)); }, ""},
      {"a lander in front: neutral",
       [&](auto& m) { camada(m, "objetos")["objects"].push_back(enfeite(90, "enfeite/modulo_pouso", 30, 2, 5)); }, ""},
      {"the antenna in an older world's map",
       [&](auto& m) {
         camada(m, "fundo")["data"][celula(8, 2)] = kAntena;
         // The loop needs a reference, since a copy of the property would leave the map's world
         // name unchanged.
         for (auto& p : m["properties"]) {
           if (p["name"] == "mundo") p["value"] = "lua";
         }
         m["tilesets"][0]["source"] = "../tilesets/tiles_lua.tsj";
       },
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    nlohmann::json m = vitrine();
    c.muda(m);
    const auto achados = achadosDeEnfeite(m);
    if (std::string(c.achado).empty()) {
      // The message after << is evaluated only on failure, so front() is not called on an empty
      // list.
      EXPECT_TRUE(achados.empty()) << achados.front();
    } else {
      // Must be fatal, because the next line reads the first element.
      ASSERT_EQ(achados.size(), 1u);
      EXPECT_EQ(achados[0].rfind(c.achado, 0), 0u) << achados[0];
    }
  }
}
