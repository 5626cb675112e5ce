// Levels from Tiled maps: what a map becomes, the faults a designer is told about, and maps
// re-exported by Tiled itself loading to the same scene.
#include "scenes/montaFase.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/content/Assets.h"
#include "platform/engine/StopRequest.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "player/astronautaControle.h"
#include "support/GameFixture.h"

using namespace astro;

namespace {

// Loads maps through montaFase into a running test game, then checks either the scene that results
// or the error text. A test takes its map from the level folder, or reads one as JSON, changes it
// and has escreve put it on disk, since monta takes a path. Each load replaces the game's scene,
// so whatever a test wants to compare must be read before the next load. The paths of written
// files gather in escritos, and TearDown removes them even when an assertion ended the test early.
class Fases : public astro::test::GameTest {
 protected:
  bool monta(const std::filesystem::path& mapa, std::string& erro) {
    bool ok = false;
    // The callback must run before this call returns, because it writes to the local ok and to the
    // caller's erro by reference. If it did not run, ok would stay false and the load would count
    // as failed.
    game.engine().loadSceneNow("t", [&](Scene& s) { ok = montaFase(s, mapa, erro); });
    return ok;
  }
  // Takes a bare file name in the test folder. A missing file or bad JSON makes the parser throw,
  // which fails the test there instead of handing on an empty map.
  nlohmann::json leMapa(const char* nome) {
    std::ifstream in(levelPath(std::string("test/") + nome));
    return nlohmann::json::parse(in);
  }
  std::filesystem::path escreve(const nlohmann::json& j, const char* nome = "mapa.tmj") {
    // Beside the test levels, so the tileset path stays right; named after the test, so tests
    // running side by side never share a file.
    const std::string teste = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The leading dot keeps these files out of the re-export test, which skips such names. A
    // second call with the same nome in one test overwrites the first file.
    auto p = levelPath("test/." + teste + "." + nome);
    // The temporary stream closes at the end of this statement, so the whole map is on disk before
    // the caller loads it.
    std::ofstream(p) << j.dump();
    escritos.push_back(p);
    return p;
  }
  void TearDown() override {
    for (auto& p : escritos) std::filesystem::remove(p);
  }
  // May hold the same path several times when a test rewrites its map; removing a file that is
  // already gone is no error.
  std::vector<std::filesystem::path> escritos;
};

// A summary of the scene a map became: objects with their tags and places, and colliders.
std::vector<std::string> resumo(Scene& s) {
  std::vector<std::string> out;
  for (const auto& o : s.objects()) {
    glm::vec3 p = o->transform().position();
    // Two decimals absorb small rounding differences between loads. Components enter only as a
    // count, and z is left out.
    out.push_back(fmt::format("{} {} {:.2f} {:.2f} {}", o->name, o->tag, p.x, p.y, o->components().size()));
  }
  // Sorted, so that two scenes holding the same objects in a different order still compare equal.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST_F(Fases, aMapBecomesGroundTheAstronautAndACameraAtTheMapsSize) {
  std::string erro;
  ASSERT_TRUE(monta(levelPath("test/basico.tmj"), erro)) << erro;
  GameObject* player = game.scene().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(player->transform().position().x, 3.0f, 0.01f);
  EXPECT_EQ(game.scene().findAllWithTag("chao").size(), 2u);  // the drawn layer and its ground
  EXPECT_NE(game.scene().findWithTag("plataforma"), nullptr);
  EXPECT_NE(game.scene().findWithTag("inimigo"), nullptr);
  EXPECT_NE(game.scene().findWithTag("balaInimigo"), nullptr);
  ASSERT_NE(Camera::main(game.scene()), nullptr);
  EXPECT_FLOAT_EQ(Camera::main(game.scene())->orthographicSize, 5.5f);
  EXPECT_NE(game.scene().findWithTag("MainCamera"), nullptr);
  // A second of simulation gives gravity time to act; a vertical speed still near 0 afterwards
  // means the ground holds the astronaut.
  game.stepSeconds(1.0);
  EXPECT_NEAR(player->getComponent<astronautaControle>()->corpo->velocity().y, 0.0f, 1e-3);  // standing
}

TEST_F(Fases, propertiesNamedLikeFieldsSetThemAndFaultsNameTheMapObjectAndProblem) {
  auto base = leMapa("run.tmj");
  auto& astronauta = base["layers"][1]["objects"][0];
  astronauta["properties"] = {{{"name", "vidas"}, {"type", "int"}, {"value", 5}},
                              {{"name", "isRight"}, {"type", "bool"}, {"value", true}}};
  std::string erro;
  ASSERT_TRUE(monta(escreve(base), erro)) << erro;
  game.stepFrames(1);
  EXPECT_EQ(game.scene().findWithTag("Player")->getComponent<astronautaControle>()->vidas, 5);

  struct Case {
    std::function<void(nlohmann::json&)> estraga;
    std::string falha;
  };
  std::vector<Case> casos = {
      {[](auto& j) { j["layers"][1]["objects"][0]["properties"][0]["value"] = "cinco"; },
       "object 1: property \"vidas\": the value does not match its type \"int\""},
      {[](auto& j) {
         j["layers"][1]["objects"][0]["properties"][0] = {{"name", "vidas"}, {"type", "float"}, {"value", 2.5}};
       },
       "object 1: property \"vidas\" (float) must be a whole number (int)"},
      {[](auto& j) { j["layers"][1]["objects"][0]["properties"][0]["name"] = "vida"; },
       "object 1: property \"vida\" (int) is not one of astronauta's properties (vidas, isRight, velocidade, "
       "forcaPuloNew, estadoPulo)"},
      {[](auto& j) { j["layers"][1]["objects"][0]["type"] = "alien"; }, "object 1: unknown class \"alien\""},
      {[](auto& j) { j["layers"][1]["objects"].clear(); }, "the map needs 1 object of class \"astronauta\" and has 0"},
      {[](auto& j) {
         j["properties"].push_back({{"name", "gravidade"}, {"type", "float"}, {"value", 1.0}});
       },
       "unknown map property \"gravidade\""},
      {[](auto& j) {
         j["properties"].push_back({{"name", "nivel"}, {"type", "int"}, {"value", 15}});
       },
       "map property \"nivel\" is 15; levels are numbered 1 to 14"},
      {[](auto& j) {
         j["properties"].push_back({{"name", "nivel"}, {"type", "int"}, {"value", 0}});
       },
       "map property \"nivel\" is 0; levels are numbered 1 to 14"},
      // A camera a hair wide would ask for a screenshot of terabytes; a vast one for nothing seen.
      {[](auto& j) {
         for (auto& p : j["properties"]) {
           if (p["name"] == "cameraSize") p["value"] = 1e-30;
         }
       },
       "map property \"cameraSize\" (float) must be a number from 0.5 to 100"},
      {[](auto& j) {
         for (auto& p : j["properties"]) {
           if (p["name"] == "cameraSize") p["value"] = 1e5;
         }
       },
       "map property \"cameraSize\" (float) must be a number from 0.5 to 100"},
      {[](auto& j) { j["layers"][1]["objects"][0]["x"] = 1e308; }, "object 1: \"x\" is 1e+308, outside"},
  };
  for (const auto& c : casos) {
    auto j = base;
    c.estraga(j);
    erro.clear();
    EXPECT_FALSE(monta(escreve(j), erro));
    EXPECT_NE(erro.find(c.falha), std::string::npos) << "got: " << erro;
    EXPECT_NE(erro.find(".mapa.tmj"), std::string::npos) << erro;
    EXPECT_EQ(game.scene().findWithTag("Player"), nullptr) << "a failed map leaves nothing behind";
  }
}

TEST_F(Fases, tiledReExportsEveryMapToTheSameScene) {
  if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "tiled is not installed";
  // The list is complete before the first copy is written, so the folder does not change while it
  // is being walked.
  std::vector<std::filesystem::path> mapas;
  for (const auto& e : std::filesystem::recursive_directory_iterator(levelPath(""))) {
    if (e.path().extension() == ".tmj" && e.path().filename().string()[0] != '.') mapas.push_back(e.path());
  }
  // Without this, a wrong folder would give an empty list and the test would pass having compared
  // nothing.
  ASSERT_FALSE(mapas.empty());
  for (const auto& mapa : mapas) {
    // Kept in the original's folder so that relative tileset paths still resolve: Fase_1.tmj
    // becomes .Fase_1.reexport.tmj.
    auto copia = mapa.parent_path() / ("." + mapa.stem().string() + ".reexport.tmj");
    // Noted before the export runs, so the copy is removed even if an assertion below ends the
    // test.
    escritos.push_back(copia);
    // The offscreen platform lets Tiled, a Qt program, run without a display.
    std::string comando = fmt::format("QT_QPA_PLATFORM=offscreen tiled --export-map json '{}' '{}' >/dev/null 2>&1",
                                      mapa.string(), copia.string());
    ASSERT_EQ(std::system(comando.c_str()), 0) << mapa;
    std::string erro;
    ASSERT_TRUE(monta(mapa, erro)) << erro;
    auto original = resumo(game.scene());
    ASSERT_TRUE(monta(copia, erro)) << erro;
    EXPECT_EQ(resumo(game.scene()), original) << mapa;
  }
}

TEST_F(Fases, theMapPropertyLuzGlobalSetsTheLevelsGlobalLightOneByDefault) {
  // Gives the intensity of the first global light found, or -1 when there is none, a value that
  // matches neither expected intensity.
  auto luz = [&]() -> float {
    for (auto* l : game.scene().findObjectsOfType<Light2D>()) {
      if (l->type == Light2D::Type::Global) return l->intensity;
    }
    return -1.0f;
  };
  std::string erro;
  auto base = leMapa("run.tmj");
  ASSERT_TRUE(monta(escreve(base), erro)) << erro;
  EXPECT_EQ(luz(), 1.0f);
  // A copy, so base keeps lacking the property that this half of the test adds.
  auto escura = base;
  escura["properties"].push_back({{"name", "luzGlobal"}, {"type", "float"}, {"value", 0.6}});
  ASSERT_TRUE(monta(escreve(escura), erro)) << erro;
  EXPECT_FLOAT_EQ(luz(), 0.6f);
  // back() is the luzGlobal entry appended above, now given a value below the allowed 0.
  escura["properties"].back()["value"] = -1.0;
  EXPECT_FALSE(monta(escreve(escura), erro));
  EXPECT_NE(erro.find("map property \"luzGlobal\" (float) must be a number of 0 or more"), std::string::npos) << erro;
}

// Solid tiles that touch no other each make an outline of their own, with four edges to build,
// step and take down: a map is refused past the caps, naming the rule, before anything is built;
// one at the caps' size loads and unloads in a blink.
TEST_F(Fases, scatteredSolidTilesAreCappedAndAStopRequestEndsALoad) {
  nlohmann::json base = leMapa("basico.tmj");
  auto espalha = [&](int largura, int altura, int passo) {
    nlohmann::json j = base;
    const int w = j["width"], h = j["height"];
    j["width"] = largura;
    j["height"] = altura;
    for (auto& l : j["layers"]) {
      if (l["type"] == "tilelayer") {
        std::vector<std::uint32_t> dados(static_cast<size_t>(largura) * static_cast<size_t>(altura), 0);
        // The map's own rows at the bottom, then a field of single tiles above them.
        for (int y = 0; y < h; ++y) {
          for (int x = 0; x < w; ++x) dados[(altura - h + y) * largura + x] = l["data"][y * w + x];
        }
        if (l["name"] == "chao") {
          for (int y = 0; y + 1 < altura - h; y += passo) {
            for (int x = 0; x < largura; x += passo) dados[y * largura + x] = 1;
          }
        }
        l["width"] = largura;
        l["height"] = altura;
        l["data"] = dados;
      } else if (l.contains("objects")) {
        for (auto& o : l["objects"]) o["y"] = o["y"].get<double>() + (altura - h) * 64.0;
      }
    }
    return escreve(j, fmt::format("espalhada-{}x{}.tmj", largura, altura).c_str());
  };
  std::string erro;
  EXPECT_FALSE(monta(espalha(300, 300, 2), erro));  // 22,000 single tiles
  EXPECT_NE(erro.find("layer \"chao\": the solid layers come to "), std::string::npos) << erro;
  EXPECT_NE(erro.find("more than the 10000 outlines or 200000 edges a map may have"), std::string::npos) << erro;
  EXPECT_EQ(game.scene().findWithTag("Player"), nullptr) << "nothing of the map stays";

  const auto perto = espalha(200, 200, 2);  // 9,900 single tiles: within the caps
  ASSERT_TRUE(monta(perto, erro)) << erro;
  const EdgeCollider2D* chao = game.scene().findWithTag("chao")->getComponentInChildren<EdgeCollider2D>();
  ASSERT_NE(chao, nullptr);
  EXPECT_GT(chao->paths().size(), 9000u);
  game.stepFrames(2);
  game.engine().loadSceneNow("vazia", [](Scene&) {});

  astro::requestStop();
  EXPECT_FALSE(monta(perto, erro));
  astro::clearStopRequest();
  EXPECT_EQ(erro, perto.string() + ": not loaded: the game was asked to stop");
  EXPECT_EQ(game.scene().findWithTag("Player"), nullptr);
}

// A level is read once per load: the preparer (or the scene name of a --level run) reads the
// map, and the load builds from that reading while the file is unchanged; a file saved since is
// read again.
TEST_F(Fases, theLoadBuildsFromTheMapThePreparerReadAndReadsAgainAFileSavedSince) {
  const auto mapa = escreve(leMapa("basico.tmj"));
  auto estraga = [&](bool mantemOCarimbo) {
    const auto quando = std::filesystem::last_write_time(mapa);
    std::fstream f(mapa, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0);
    f.put(' ');  // the same size, no longer a JSON object
    f.close();
    if (mantemOCarimbo) std::filesystem::last_write_time(mapa, quando);
  };
  std::string erro;
  preparaFase(mapa);
  estraga(true);
  EXPECT_TRUE(monta(mapa, erro)) << "built from the reading the preparer kept: " << erro;
  EXPECT_NE(game.scene().findWithTag("Player"), nullptr);

  EXPECT_FALSE(monta(mapa, erro)) << "the reading serves one load only";
  const auto semMapa = escreve(leMapa("basico.tmj"), "outro.tmj");
  preparaFase(semMapa);
  estraga(false);
  EXPECT_FALSE(monta(mapa, erro)) << "another map's reading is not this one's";

  std::filesystem::remove(semMapa);
  const auto salvo = escreve(leMapa("basico.tmj"), "salvo.tmj");
  preparaFase(salvo);
  std::filesystem::last_write_time(salvo, std::filesystem::last_write_time(salvo) + std::chrono::seconds(2));
  std::ofstream(salvo, std::ios::app) << " ";  // saved again in Tiled: read again
  EXPECT_TRUE(monta(salvo, erro)) << erro;
}
