// The generated atlases: valid, complete for what the levels and screens show, and every frame
// that an animation file or prefab names is in them.
#include "art/AtlasIndex.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/Assets.h"

namespace {

using astro::test::AtlasIndex;

// Puts each entry on its own indented line for failure messages; an empty list gives an empty
// string.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

// A scratch folder that lives as long as the object. Its name joins the run's seed and the current
// test's name, so it can only be created inside a running test.
class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("astro_art_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of a run that ended before its destructor would otherwise mix with this test's
    // files.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& text) const {
    // Lets a test write "prefabs/estrela.json" without creating the subfolder first.
    std::filesystem::create_directories((path_ / name).parent_path());
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // index reads it. Binary mode keeps the line-end bytes in the PNG signature as they are.
    std::ofstream(path_ / name, std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

/// A 4 x 2 PNG header is enough for the index check, which reads only the header.
std::string pngHeader(int w, int h) {
  std::string s = "\x89PNG\r\n\x1a\n";
  // The length must be given: the literal starts with zero bytes, and without it the string would
  // end at the first one.
  s += std::string("\0\0\0\x0dIHDR", 8);
  // Each size is written high byte first, as pngSize reads it: 64 becomes 0, 0, 0, 64.
  for (int v : {w, h}) {
    for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 0xff);
  }
  // The padding brings the data to 32 bytes, past the 24 that pngSize needs.
  return s + std::string(8, '\0');
}

TEST(AtlasIndex, everyAtlasOfTheGameIsValid) {
  const auto& index = AtlasIndex::game();
  EXPECT_TRUE(index.errors().empty()) << joined(index.errors());
  // An index whose atlas list is empty has no errors either, so the frame count shows that
  // something was really loaded.
  EXPECT_GT(index.frames().size(), 300u);
}

// Checks animated clips by length and single images by name. The names are written out here
// because the index can only tell that its own atlases agree with themselves, not that they hold
// all that is needed.
TEST(AtlasIndex, holdsWhatTheLevelsAndScreensShow) {
  const auto& index = AtlasIndex::game();
  // clip, fewest frames it may have
  const std::vector<std::pair<std::string, int>> clips = {
      {"astronauta/idle", 2},   {"astronauta/run", 6},      {"astronauta/jump", 1},        {"astronauta/airjump", 2},
      {"astronauta/fall", 1},   {"astronauta/shoot", 2},    {"astronauta/hurt", 2},        {"astronauta/dead", 4},
      {"astronauta/join", 4},   {"astronauta/dance", 4},    {"propulsor/flame", 2},        {"bala/fly", 1},
      {"inimigo1/walk", 4},     {"inimigo1/hurt", 1},       {"inimigo1/dead", 3},          {"inimigoSegue/fly", 3},
      {"inimigoSegue/hurt", 1}, {"inimigoSegue/dead", 3},   {"monstro/idle", 2},           {"monstro/shot", 3},
      {"monstro/hurt", 1},      {"monstro/dead", 3},        {"bolaDeFogo/fly", 2},         {"estrela/idle", 4},
      {"estrela/taken", 3},     {"ui/estrelaHud/catch", 3}, {"capacete/idle", 2},          {"capacete/taken", 2},
      {"portal/waiting", 4},    {"portal/joined", 4},       {"plantaComEstrelas/idle", 2}, {"pulaPlanta/idle", 2},
      {"pulaPlanta/bounce", 4}, {"plataforma/nave", 1},     {"plataforma/elevador", 1},    {"meteoro1/fly", 1},
      {"meteoro2/fly", 1},      {"meteoro3/fly", 1}};
  for (const auto& [clip, fewest] : clips) {
    // clipLength gives 0 for an unknown clip and every minimum is at least 1, so a missing clip
    // fails here too.
    EXPECT_GE(index.clipLength(clip), fewest) << clip;
  }
  // Together with the minimum above, the run must have 6 to 8 frames.
  EXPECT_LE(index.clipLength("astronauta/run"), 8);

  // These names have no trailing slash, so missing() looks each up as a frame, not as a clip.
  std::vector<std::string> stills = {"capacete/glow",
                                     "plataforma/desaba",
                                     "particula/estrela",
                                     "particula/folha",
                                     "ui/logo",
                                     "ui/botao",
                                     "ui/botao_pressionado",
                                     "ui/painel",
                                     "ui/toggle_on",
                                     "ui/toggle_off",
                                     "ui/idioma_pt-BR",
                                     "ui/idioma_en-US",
                                     "ui/idioma_es-ES",
                                     "ui/icone/cadeado",
                                     "ui/nivel_desbloqueado",
                                     "ui/nivel_bloqueado",
                                     "ui/vida",
                                     "ui/btn_pause",
                                     "ui/controle_esquerda",
                                     "ui/controle_direita",
                                     "ui/controle_pulo",
                                     "ui/controle_tiro",
                                     "ui/transicao",
                                     "fundo/estrelas",
                                     "fundo/agradecimentos"};
  // Every theme needs the same set: 6 themes by 8 tiles adds 48 names such as "tiles/lua/solo_n",
  // and 3 layers each adds 18 more such as "fundo/nebulosa_lua".
  for (const char* tema : {"lua", "asteroide", "selva", "gelo", "lava", "estacao"}) {
    for (const char* tile :
         {"solo", "solo_n", "solo_nl", "solo_no", "solo_nlso", "solo_in_no", "solo_rachado", "parede"}) {
      stills.push_back(std::string("tiles/") + tema + "/" + tile);
    }
    for (const char* layer : {"nebulosa_", "planetas_", "horizonte_"}) {
      stills.push_back(std::string("fundo/") + layer + tema);
    }
  }
  EXPECT_TRUE(index.missing(stills).empty()) << joined(index.missing(stills));
}

TEST(AtlasIndex, reportsEveryBrokenAtlasByFileAndFrame) {
  TempFolder dir;
  // gone.json is never written. It stands between the other two to show that loading goes on after
  // a file that cannot be read.
  dir.write("atlases.json", R"({"atlases": ["a.json", "gone.json", "b.json"]})");
  dir.write("a.png", pngHeader(64, 32));
  // x/one covers 0 to 20 and x/two 10 to 30 on both axes, so they overlap. x/far ends at 60 + 20 =
  // 80 in an image 64 wide. The clip promises two frames and has neither.
  dir.write("a.json", R"({"image": "a.png", "width": 64, "height": 32, "pixelsPerUnit": 128,
      "frames": {"x/one": {"x": 0, "y": 0, "w": 20, "h": 20, "pivot": [0.5, 0.5]},
                 "x/two": {"x": 10, "y": 10, "w": 20, "h": 20, "pivot": [0.5, 0.5]},
                 "x/far": {"x": 60, "y": 0, "w": 20, "h": 20, "pivot": [0.5, 0.5]}},
      "clips": {"x/run": {"frames": 2, "fps": 10, "loop": true}}})");
  // Three faults in one atlas: it claims a width of 128 for the same 64-pixel image, its frame has
  // no pivot, and that frame's name was already taken by a.json.
  dir.write("b.json", R"({"image": "a.png", "width": 128, "height": 32, "pixelsPerUnit": 128,
      "frames": {"x/one": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
  const auto index = AtlasIndex::load(dir.path());
  const std::vector<std::string> expected = {"a.json: frame x/far lies outside its image",
                                             "a.json: frames x/one and x/two overlap",
                                             "a.json: clip x/run lacks frame 0",
                                             "a.json: clip x/run lacks frame 1",
                                             "gone.json: cannot be read",
                                             "b.json: says 128x32 but a.png is 64x32",
                                             "b.json: frame x/one has no pivot [x, y]",
                                             "b.json: frame x/one is also in a.json"};
  // Looks only for the presence of each message; their order and any further errors are not
  // checked.
  for (const auto& e : expected) {
    EXPECT_NE(std::find(index.errors().begin(), index.errors().end(), e), index.errors().end())
        << "missing: " << e << "\ngot:" << joined(index.errors());
  }
}

TEST(AtlasIndex, findsFrameReferencesOfContentFilesAndFlagsUnknownOnes) {
  TempFolder dir;
  // Covers each way to name a frame: a whole clip, a plain string in a list and an object in a
  // list. Only astronauta/corre/0 and the clip astronauta/voa are meant to be unknown; the rest
  // must exist in the game's own atlases, which this test uses.
  dir.write("animations/astronauta.json", R"({"states": [
      {"name": "run", "clip": "astronauta/run"},
      {"name": "idle", "frames": ["astronauta/idle/0", {"frame": "astronauta/idle/1", "time": 0.2}]},
      {"name": "typo", "frames": ["astronauta/corre/0"]},
      {"name": "lost", "clip": "astronauta/voa"}]})");
  dir.write("prefabs/estrela.json", R"({"components": [{"type": "SpriteRenderer", "sprite": "estrela/idle/0"}]})");
  dir.write("prefabs/quebrado.json", "{ not json");
  const auto bad = astro::test::unknownFrameReferences(dir.path(), AtlasIndex::game());
  const std::vector<std::string> expected = {"animations/astronauta.json: astronauta/corre/0",
                                             "animations/astronauta.json: astronauta/voa/"};
  // Has to be an ASSERT: the lines below index into the list and must not run if it is shorter.
  ASSERT_EQ(bad.size(), 3u) << joined(bad);
  // The order is fixed because files are sorted by path, animations before prefabs, and references
  // within a file follow its lists.
  EXPECT_EQ(bad[0], expected[0]);
  EXPECT_EQ(bad[1], expected[1]);
  // rfind with position 0 tests whether the text starts this way. What follows is the JSON
  // library's own wording, which is left open.
  EXPECT_EQ(bad[2].rfind("prefabs/quebrado.json: not valid JSON", 0), 0u) << bad[2];
}

TEST(AtlasIndex, everyFrameTheGamesAnimationsAndPrefabsNameExists) {
  // The content comes from the source assets folder, while the index comes from the asset folders
  // that assetPath searches. A name changed on one side only fails here.
  const std::filesystem::path content = ASTRO_SOURCE_ASSETS_DIR;
  for (const char* folder : {"animations", "prefabs"}) {
    const auto bad = astro::test::unknownFrameReferences(content / folder, AtlasIndex::game());
    EXPECT_TRUE(bad.empty()) << "frames named in assets/" << folder << " but drawn nowhere:" << joined(bad);
  }
}

}  // namespace
