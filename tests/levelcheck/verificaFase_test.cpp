// The level checker on small maps: a clean box passes, and each rule fires on a map that breaks
// it, naming the object or tile; level 1 passes, and the command's exit codes say so.
#include "levelcheck/verificaFase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "levelcheck/PlanoDasFases.h"
#include "platform/content/Assets.h"
#include "support/GameFixture.h"

namespace {

// Builds small box-shaped maps in memory, writes them to a temporary folder and checks which
// findings the level checker returns. A test starts from a box that passes, changes it through
// chained calls, writes it out and only then runs the checker. Expected places use the map's own
// numbering, with rows counted from the top and object ids in the order of insertion. Further
// tests hold maps against the plan of levels and run the real command to see its output and exit
// codes.
constexpr int kLargura = 40, kAltura = 14;

// A closed box: walls at both ends, a floor 2 u thick (its top at y = 2), the astronaut at x = 3
// and the portal at x = 36; objects and solid boxes are added in world units.
struct Caixa {
  // One entry per cell, 40 * 14 = 560 in all, stored row by row from the top; 1 is solid and 0
  // empty.
  std::vector<std::uint8_t> solido = std::vector<std::uint8_t>(kLargura * kAltura, 0);
  nlohmann::json objetos = nlohmann::json::array();
  nlohmann::json propriedades = nlohmann::json::array();
  // The constructor uses ids 1 and 2 for the astronaut and the portal, so the first object a test
  // adds is object 3, the number the expected places name.
  int id = 1;

  // The order matters twice: the walls and floor go in before a test carves or fills cells, and
  // the two points take the first two ids.
  Caixa() {
    enche(0, 1, 0, kAltura, true);
    enche(kLargura - 1, kLargura, 0, kAltura, true);
    enche(0, kLargura, 0, 2, true);
    ponto("astronauta", 3, 2.76);
    ponto("portal", 36, 2);
  }
  // Makes the cells of x0..x1, y0..y1 (world) solid or empty.
  Caixa& enche(int x0, int x1, int y0, int y1, bool s) {
    // Both ranges leave out their upper end, so 20..22 fills columns 20 and 21. Row 14 - 1 - y
    // flips the height: world cell (20, 2) lands in row 11, at index 11 * 40 + 20 = 460. The
    // ranges must stay within 0..40 and 0..14, as the index is not checked.
    for (int x = x0; x < x1; ++x) {
      for (int y = y0; y < y1; ++y) solido[static_cast<size_t>((kAltura - 1 - y) * kLargura + x)] = s ? 1 : 0;
    }
    return *this;
  }
  // Adds a point object, taking world units and storing pixels from the top of the map. It returns
  // the box, so calls can be chained; the id grows with each object, so the chain's order decides
  // the ids.
  Caixa& ponto(const char* classe, double x, double y, nlohmann::json props = nlohmann::json::array(),
               const char* nome = "") {
    objetos.push_back({{"id", id++},
                       {"name", nome},
                       {"type", classe},
                       {"x", x * 64},
                       {"y", (kAltura - y) * 64},
                       {"width", 0},
                       {"height", 0},
                       {"point", true},
                       {"rotation", 0},
                       {"visible", true},
                       {"properties", props}});
    return *this;
  }
  // Takes the lower-left and upper-right corners, but a map rectangle is stored from its top-left,
  // hence y1 in the flip. From (20, 2.05) to (24, 2.5) it writes y = 736 and height 28.8, so the
  // bottom edge is at 764.8, 3.2 pixels (0.05 u) above the floor's top at 768.
  Caixa& retangulo(const char* classe, double x0, double y0, double x1, double y1) {
    objetos.push_back({{"id", id++},
                       {"name", ""},
                       {"type", classe},
                       {"x", x0 * 64},
                       {"y", (kAltura - y1) * 64},
                       {"width", (x1 - x0) * 64},
                       {"height", (y1 - y0) * 64},
                       {"rotation", 0},
                       {"visible", true}});
    return *this;
  }
  // Leaves the box unchanged and returns the path for the checker. Cases that share a folder and
  // the default name overwrite each other's file, so each map must be checked before the next is
  // written.
  std::filesystem::path escreve(const std::filesystem::path& pasta, const char* nome = "caixa.tmj") const {
    nlohmann::json dados = nlohmann::json::array();
    // The values double as tile numbers: 0 is an empty cell and 1 the first tile of the tileset
    // below.
    for (auto s : solido) dados.push_back(s ? 1 : 0);
    // The tileset is embedded in the map, so the box needs no second file in the temporary folder.
    nlohmann::json tileset = {{"firstgid", 1},     {"name", "t"},  {"tilewidth", 64},  {"tileheight", 64},
                              {"tilecount", 1},    {"columns", 1}, {"image", "t.png"}, {"imagewidth", 64},
                              {"imageheight", 64}, {"margin", 0},  {"spacing", 0}};
    nlohmann::json mapa = {{"type", "map"},
                           {"orientation", "orthogonal"},
                           {"width", kLargura},
                           {"height", kAltura},
                           {"tilewidth", 64},
                           {"tileheight", 64},
                           {"infinite", false},
                           {"properties", propriedades},
                           {"tilesets", {tileset}},
                           {"layers",
                            {{{"id", 1},
                              {"type", "tilelayer"},
                              {"name", "chao"},
                              {"width", kLargura},
                              {"height", kAltura},
                              {"x", 0},
                              {"y", 0},
                              {"opacity", 1},
                              {"visible", true},
                              {"data", dados}},
                             {{"id", 2}, {"type", "objectgroup"}, {"name", "objetos"}, {"objects", objetos}}}}};
    const auto arquivo = pasta / nome;
    std::ofstream(arquivo) << mapa.dump();
    return arquivo;
  }
};

// The declared type and the value are independent, so a test can write a number property as a
// string, such as vida = "muita".
nlohmann::json prop(const char* nome, const char* tipo, nlohmann::json valor) {
  return {{"name", nome}, {"type", tipo}, {"value", valor}};
}

// An activation zone, which classes whose code is not in the build yet must give in the map.
nlohmann::json zona() {
  return {prop("zonaLargura", "float", 2.0), prop("zonaAltura", "float", 2.0)};
}

// Gives one line per finding and an empty string for none. Comparing it with "" therefore checks
// that a map passes and prints the findings when it doesn't.
std::string todos(const std::vector<Achado>& achados) {
  std::string s;
  for (const auto& a : achados) s += a.onde + ": " + a.regra + ": " + a.texto + "\n";
  return s;
}

}  // namespace

TEST(VerificaFase, aClosedBoxPassesAndEachBrokenRuleIsFoundWhereItIsBroken) {
  astro::test::TempDir pasta;
  // The untouched box must pass first; otherwise a finding below could come from the box and not
  // from the case's change.
  ASSERT_EQ(todos(verificaFase(Caixa().escreve(pasta.path()), nullptr)), "");

  struct Caso {
    const char* regra;
    const char* onde;  // the start of the finding's place
    std::function<void(Caixa&)> estraga;
  };
  // Places follow from the flip. A block from y = 2 to 6 has its top cell at y = 5, so row 14 - 1
  // - 5 = 8 and the step-up is at tile (20, 8). Blocks up to y = 4 have their top cell in row 10.
  // The gap case leaves columns 20 to 25 open between two such blocks, and its finding names the
  // first open column, tile (20, 10).
  const Caso casos[] = {
      {"closed-box", "tile (0, ", [](Caixa& c) { c.enche(0, 1, 2, 5, false); }},
      {"closed-box", "tile (", [](Caixa& c) { c.enche(20, 22, 0, 2, false); }},
      {"step-up", "tile (20, 8)", [](Caixa& c) { c.enche(20, 30, 2, 6, true); }},
      {"landing", "tile (20, 10)", [](Caixa& c) { c.enche(20, 22, 2, 4, true); }},
      {"headroom", "tile (", [](Caixa& c) { c.enche(20, 30, 2, 4, true).enche(15, 25, 7, 14, true); }},
      {"gap", "tile (20, 10)", [](Caixa& c) { c.enche(10, 20, 2, 4, true).enche(26, 36, 2, 4, true); }},
      {"class", "object 3", [](Caixa& c) { c.ponto("alien", 10, 2); }},
      {"property", "object 3", [](Caixa& c) { c.ponto("inimigo1", 20, 2, {prop("vida", "string", "muita")}); }},
      {"zone", "object 3 \"B\"",
       [](Caixa& c) {
         // The ledge is 6 u wide but the zone just 2 u, short of the walker's patrol. The object
         // also has a name here, to see it quoted after the id.
         c.enche(18, 24, 2, 4, true).ponto("inimigo1", 21, 4, {prop("zonaLargura", "float", 2.0)}, "B");
       }},
      {"walker-patrol", "tile (24, 9)",
       [](Caixa& c) { c.enche(18, 24, 2, 4, true).enche(24, 26, 2, 5, true).ponto("inimigo1", 21, 4); }},
      {"enemy-near-start", "object 3", [](Caixa& c) { c.ponto("inimigoSegue", 12, 4); }},
      {"star-near-portal", "object 3", [](Caixa& c) { c.ponto("estrela", 30, 3); }},
      {"fire-line", "tile (", [](Caixa& c) { c.ponto("spawnAtackMonstro", 30, 3.5); }},
      {"slider-clearance", "object 3", [](Caixa& c) { c.retangulo("sliderJointControll", 20, 2.05, 24, 2.5); }},
      {"map", "map", [](Caixa& c) { c.propriedades.push_back(prop("nivel", "int", 20)); }},
  };
  for (const Caso& c : casos) {
    Caixa caixa;
    c.estraga(caixa);
    const auto achados = verificaFase(caixa.escreve(pasta.path()), nullptr);
    SCOPED_TRACE(std::string(c.regra) + "\n" + todos(achados));
    bool achou = false;
    // One change may break several rules at once, so a single finding with the right rule and
    // place is enough. rfind from position 0 tests for a prefix, which lets a case leave the exact
    // column or row open.
    for (const auto& a : achados) achou |= a.regra == c.regra && a.onde.rfind(c.onde, 0) == 0;
    EXPECT_TRUE(achou);
  }
}

TEST(VerificaFase, theRulesHoldBackWhereTheLevelGivesAWayOrStaysWithinTheLimits) {
  astro::test::TempDir pasta;
  const std::function<void(Caixa&)> casos[] = {
      // A jump plant before a high face takes the player up.
      [](Caixa& c) { c.enche(20, 30, 2, 8, true).ponto("pulaPlanta", 17, 2); },
      // A low fire line (jumped) and a high one (walked under).
      [](Caixa& c) { c.ponto("spawnAtackMonstro", 30, 2.8, zona()).ponto("spawnAtackMonstro", 25, 4.5, zona()); },
      // Flyers, plants and shuttles are known classes, even before their code is in the build.
      [](Caixa& c) {
        c.ponto("inimigoSegue", 22, 3, zona())
            .ponto("plantaComEstrelas", 12, 2, zona())
            .ponto("movePlataformaHorizontal", 26, 4);
      },
      // A lift placed 0.2 u clear of the floor.
      [](Caixa& c) { c.retangulo("sliderJointControll", 20, 2.2, 24, 2.7); },
      // A walker whose zone is its 6-u patrol plus 1.
      [](Caixa& c) { c.enche(18, 24, 2, 4, true).ponto("inimigo1", 21, 4, {prop("zonaLargura", "float", 7.0)}); },
  };
  for (const auto& estraga : casos) {
    Caixa caixa;
    estraga(caixa);
    const auto achados = verificaFase(caixa.escreve(pasta.path()), nullptr);
    EXPECT_EQ(todos(achados), "");
  }
}

TEST(VerificaFase, aLevelMapHoldsThePlansStarsAndHelmetsAndLevelOnePasses) {
  std::string erro;
  const auto plano = lePlanoDasFases(astro::levelPath("plano.json"), erro);
  // Stops the test when the plan can't be read, since the lines below dereference it.
  ASSERT_TRUE(plano) << erro;
  EXPECT_EQ(plano->size(), 14u);
  int estrelas = 0;
  for (const auto& [n, p] : *plano) estrelas += p.estrelas;
  EXPECT_EQ(estrelas, 140);

  astro::test::TempDir pasta;
  Caixa caixa;
  caixa.ponto("estrela", 10, 4);
  // The box carries no level number of its own, so the file name Fase_1 is what ties it to level 1
  // of the plan. The other box tests pass a null plan, and there a box without stars or helmets
  // gives no count finding.
  const auto achados = verificaFase(caixa.escreve(pasta.path(), "Fase_1.tmj"), &*plano);
  EXPECT_NE(todos(achados).find("map: star-count: 1 stars; the plan gives level 1 5"), std::string::npos)
      << todos(achados);
  EXPECT_NE(todos(achados).find("map: helmet-count: 0 helmets; the plan gives level 1 1"), std::string::npos);

  EXPECT_EQ(todos(verificaFase(astro::levelPath("Fase_1.tmj"), &*plano)), "");
}

TEST(VerificaFase, theCommandExitsZeroWhenEveryMapPassesAndOneWithFindings) {
  astro::test::TempDir pasta;
  Caixa aberta;
  aberta.enche(0, 1, 2, 5, false);
  const auto ruim = aberta.escreve(pasta.path(), "ruim.tmj");
  // Runs the built program through the shell and returns its exit code. The error stream is joined
  // to the output so that messages from both can be searched. Text is appended to saida, so the
  // caller clears it between runs.
  auto executa = [](const std::string& args, std::string& saida) {
    FILE* pipe = ::popen((std::string(ASTRO_BINARY) + " check-level " + args + " 2>&1").c_str(), "r");
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) saida.append(buffer, n);
    int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code itself. A run ended by a signal becomes -1,
    // which matches none of the expected codes 0, 1 and 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  std::string saida;
  EXPECT_EQ(executa(astro::levelPath("Fase_1.tmj").string(), saida), 0) << saida;
  saida.clear();
  // The good map comes first, so this also shows that its pass does not hide the findings of the
  // second.
  EXPECT_EQ(executa(astro::levelPath("Fase_1.tmj").string() + " " + ruim.string(), saida), 1);
  EXPECT_NE(saida.find(ruim.string() + ": tile (0, "), std::string::npos) << saida;
  EXPECT_NE(saida.find(": closed-box: "), std::string::npos) << saida;
  saida.clear();
  // With no map given, the code is 2, apart from the 1 that means findings.
  EXPECT_EQ(executa("", saida), 2) << saida;
}

// A map that cannot be read is one finding, its place and rule both "map", named once.
TEST(VerificaFase, anUnreadableMapIsOneLineThatNamesTheMapOnce) {
  astro::test::TempDir dir;
  const auto mapa = dir.path() / "nenhum.tmj";
  const auto achados = verificaFase(mapa, nullptr);
  ASSERT_EQ(achados.size(), 1u);
  EXPECT_EQ(linhaDoAchado(mapa, achados[0]), mapa.string() + ": map: no such file");
}
