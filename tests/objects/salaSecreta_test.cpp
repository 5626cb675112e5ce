// The secret room of the test level: entering fades the cover out over 0.2 s of scaled time,
// hides it, dims the light to 0.8 and reports every entry; leaving brings both back; only the
// astronaut counts; a quick in-and-out turns the fade back smoothly and ends as the last move
// says; and a dark level is as dark again once the astronaut has walked through its room.
#include "objects/salaSecreta.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "cenaObjetos.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "platform/content/Assets.h"
#include "platform/render/Light2D.h"
#include "platform/render/Tilemap.h"
#include "platform/render/TilemapRenderer.h"
#include "scenes/montaFase.h"

using cenaObjetos::ObjetosTest;

namespace {

// The room behind the hill's face covers x = 14..21, y = 2..5; the floor is at y = 2.
constexpr glm::vec3 kDentro{17.0f, 2.76f, 0.0f};
// Same height as kDentro, so a move between the two changes only x; 9 lies left of the room's edge
// at 14.
constexpr glm::vec3 kFora{9.0f, 2.76f, 0.0f};

class SalaTest : public ObjetosTest {
 protected:
  void SetUp() override {
    ObjetosTest::SetUp();
    std::string erro;
    // The ASSERT_TRUE inside the lambda returns from the lambda alone, so SetUp goes on to the
    // checks below; the recorded fatal failure still keeps the test body from running.
    game.engine().loadSceneNow("Fase_1", [&](astro::Scene& s) {
      ASSERT_TRUE(montaFase(s, astro::levelPath("test/salaSecreta.tmj"), erro)) << erro;
    });
    game.stepFrames(1);
    sala = game.scene().findObjectOfType<salaSecreta>();
    ASSERT_NE(sala, nullptr);
    ASSERT_TRUE(sala->globalLight);
  }
  float alpha() const { return sala->gameObject().getComponent<astro::Tilemap>()->color().a; }
  // Reads the renderer's switch, not the colour: the cover can be drawn while almost transparent,
  // as at the start of the fade in, so the tests check both.
  bool coberta() const { return sala->gameObject().getComponent<astro::TilemapRenderer>()->enabled(); }
  float luz() const { return sala->globalLight->intensity; }
  void vaiPara(glm::vec3 onde) { astronauta().transform().setPosition(onde); }
  // The qualified name is needed: this version without arguments hides the base fixture's, and an
  // unqualified call would not find it.
  int relatos() const { return ObjetosTest::relatos(ConfiguracaoPlayGames::achievementHiddenPlace); }

  salaSecreta* sala = nullptr;
};

}  // namespace

TEST_F(SalaTest, enteringFadesOutOverAFifthOfASecondDimsTheLightAndLeavingBringsBothBack) {
  EXPECT_EQ(sala->gameObject().tag, "salaSecreta");
  EXPECT_EQ(luz(), 1.0f) << "the map's light, 1 by default";
  vaiPara(kDentro);
  // Three frames at 60 a second are 0.05 s, a quarter of the 0.2 s fade, so an even fade cannot be
  // below 0.75 yet.
  game.stepFrames(3);
  ASSERT_TRUE(sala->revelada());
  EXPECT_LT(alpha(), 1.0f);
  EXPECT_GT(alpha(), 0.7f);
  EXPECT_TRUE(coberta());
  game.stepSeconds(0.2);
  EXPECT_FALSE(coberta());
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_FLOAT_EQ(luz(), 0.8f);
  EXPECT_EQ(relatos(), 1);

  vaiPara(kFora);
  game.stepFrames(3);
  ASSERT_FALSE(sala->revelada());
  EXPECT_TRUE(coberta()) << "shown at the start of the fade in";
  EXPECT_LT(alpha(), 0.3f);
  game.stepSeconds(0.2);
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(luz(), 1.0f);

  vaiPara(kDentro);
  game.stepFrames(3);
  EXPECT_EQ(relatos(), 2) << "every entry reports";
}

TEST_F(SalaTest, theFadeRunsOnScaledTimeAndALightAboveOneEndsAtTheFixedValues) {
  sala->globalLight->intensity = 1.3f;
  game.setTimeScale(0.5f);
  vaiPara(kDentro);
  game.stepFrames(3);
  EXPECT_EQ(luz(), 1.0f) << "pulled down to 1 on the first frame";
  // With the three frames before it this makes 0.35 s, or 0.175 s scaled, just short of the 0.2 s
  // fade. The next 0.15 s bring it to 0.25 s scaled, past the end.
  game.stepSeconds(0.3);
  EXPECT_TRUE(coberta()) << "0.2 s of scaled time is 0.4 s at half speed";
  game.stepSeconds(0.15);
  EXPECT_FALSE(coberta());
  EXPECT_FLOAT_EQ(luz(), 0.8f);
  game.setTimeScale(1.0f);
  vaiPara(kFora);
  game.stepSeconds(0.3);
  EXPECT_EQ(luz(), 1.0f) << "not the scene's 1.3";
}

TEST_F(SalaTest, onlyTheAstronautOpensTheRoom) {
  astro::GameObject& monstro = game.scene().createObject("monstro");
  monstro.tag = "inimigo";
  monstro.transform().setPosition(kFora);
  monstro.addComponent<astro::Rigidbody2D>(astro::BodyType2D::Dynamic);
  monstro.addComponent<astro::BoxCollider2D>(glm::vec2(1.0f, 0.8f));
  game.stepFrames(2);
  // Moved in only after two frames outside, so that it enters across the room's edge as the
  // astronaut does.
  monstro.transform().setPosition(kDentro);
  dispara({12.0f, 2.75f});
  game.stepSeconds(0.5);
  EXPECT_FALSE(sala->revelada());
  EXPECT_TRUE(coberta());
  EXPECT_EQ(alpha(), 1.0f);
  EXPECT_EQ(relatos(), 0);
}

TEST_F(SalaTest, aQuickInAndOutEndsAsTheLastMoveSays) {
  struct Caso {
    const char* nome;
    std::vector<glm::vec3> passos;  // a move every 0.05 s
    bool revelada;
  };
  const Caso casos[] = {
      {"in, out 0.05 s later", {kDentro, kFora}, false},
      {"in, out, in again", {kDentro, kFora, kDentro}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    vaiPara(kFora);
    game.stepSeconds(0.5);
    // The cover turns back from where it stands: from frame to frame its alpha never jumps by
    // more than one frame's worth of the fade.
    float antes = alpha();
    float maiorSalto = 0.0f;
    auto quadros = [&](double segundos) {
      for (int n = static_cast<int>(segundos * 60.0 + 0.5); n > 0; --n) {
        game.stepFrames(1);
        if (coberta()) maiorSalto = std::max(maiorSalto, std::abs(alpha() - antes));
        antes = coberta() ? alpha() : 0.0f;
      }
    };
    for (glm::vec3 p : c.passos) {
      vaiPara(p);
      quadros(0.05);
    }
    quadros(0.5);
    EXPECT_LE(maiorSalto, salaSecreta::kVelocidadeFade / 60.0f + 1e-4f);
    EXPECT_EQ(sala->revelada(), c.revelada);
    EXPECT_EQ(coberta(), !c.revelada);
    EXPECT_EQ(alpha(), c.revelada ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(luz(), c.revelada ? 0.8f : 1.0f);
  }
}

// The same room in a level lit at 0.6, walked into and out of by the astronaut: open, the light
// is 0.8 times the level's; closed again, it is the level's 0.6, not the bright 1.
TEST_F(ObjetosTest, aDarkLevelIsAsDarkAgainAfterTheAstronautWalksThroughItsRoom) {
  nlohmann::json mapa;
  {
    std::ifstream in(astro::levelPath("test/salaSecreta.tmj"));
    mapa = nlohmann::json::parse(in);
  }
  mapa["properties"].push_back({{"name", "luzGlobal"}, {"type", "float"}, {"value", 0.6}});
  mapa["tilesets"][0]["source"] = astro::levelPath("tilesets/tiles_lua.tsj").string();
  astro::test::TempDir pasta;
  const auto arquivo = pasta.path() / "salaEscura.tmj";
  std::ofstream(arquivo) << mapa.dump();
  std::string erro;
  game.engine().loadSceneNow("Fase_1", [&](astro::Scene& s) { ASSERT_TRUE(montaFase(s, arquivo, erro)) << erro; });
  game.stepFrames(1);
  auto* sala = game.scene().findObjectOfType<salaSecreta>();
  ASSERT_NE(sala, nullptr);
  ASSERT_TRUE(sala->globalLight);
  EXPECT_FLOAT_EQ(sala->globalLight->intensity, 0.6f);

  game.hold("Horizontal", 1.0f);  // from x = 3 into the room (x 14 to 21) and up to its back wall
  game.stepSeconds(3.6);
  ASSERT_TRUE(sala->revelada());
  EXPECT_GT(astronauta().transform().position().x, 16.0f);
  EXPECT_FLOAT_EQ(sala->globalLight->intensity, 0.8f * 0.6f);

  game.hold("Horizontal", -1.0f);  // back out to the left
  game.stepSeconds(2.5);
  game.release("Horizontal");
  game.stepSeconds(0.5);
  ASSERT_FALSE(sala->revelada());
  EXPECT_LT(astronauta().transform().position().x, 12.0f);
  EXPECT_FLOAT_EQ(sala->globalLight->intensity, 0.6f);
}
