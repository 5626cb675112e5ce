// The backdrop: the star field scrolls with the astronaut, parallax layers jump by their width,
// meteors come in turn and go once they have crossed the sky.
#include <gtest/gtest.h>

#include "platform/render/SpriteRenderer.h"
#include "player/fundoDaFase.h"
#include "player/moveFundo.h"
#include "player/moveMeteoro.h"
#include "player/parallax.h"
#include "player/spawnMeteoros.h"
#include "support/GameFixture.h"

using namespace astro;

// Moves a bare camera object by hand and reads where the layer ends up, with half of the camera's
// travel as the layer's share.
TEST(Fundo, aParallaxLayerFollowsItsShareOfTheCameraAndJumpsByItsWidth) {
  astro::test::TestGame game;
  GameObject* camera = nullptr;
  GameObject* layer = nullptr;
  game.loadScene("t", [&](Scene& s) {
    camera = &s.createObject("camera");
    layer = &s.createObject("camada");
    layer->addComponent<SpriteRenderer>(Sprite::find("sprites/fundo_horizonte_lua", "fundo/horizonte_lua"));
    auto& p = layer->addComponent<parallax>();
    p.cameraPlayer = camera;
    p.speedParallax = 0.5f;
  });
  game.stepFrames(2);
  float largura = layer->getComponent<SpriteRenderer>()->bounds().size().x;
  // The expected positions below are worked out for a width of 16, so the test stops here if the
  // sprite has another size.
  ASSERT_FLOAT_EQ(largura, 16.0f);
  // startPos moves one width for every width / (1 - s) = 32 units the camera travels.
  struct Case {
    float cameraX;
    float layerX;
  };
  // The rows run in order and the layer keeps its start position between them. At 17 it is 17 *
  // 0.5 = 8.5 plus one jump of 16, which gives 24.5; at 40 the same jump still counts, 20 + 16 =
  // 36. Going to -20 takes two jumps back, from a start of 16 to -16, which gives -10 - 16 = -26.
  for (const Case c : {Case{10.0f, 5.0f}, Case{17.0f, 24.5f}, Case{40.0f, 36.0f}, Case{-20.0f, -26.0f}}) {
    camera->transform().setPosition({c.cameraX, 0, 0});
    game.stepSeconds(0.1);
    EXPECT_NEAR(layer->transform().position().x, c.layerX, 1e-3f) << c.cameraX;
  }
}

// The spawner hangs from the camera and makes one meteor a second from three templates.
TEST(Fundo, meteorsComeInTurnFallRightAndDownAndGoPastFifteen) {
  astro::test::TestGame game;
  spawnMeteoros* ceu = nullptr;
  game.loadScene("t", [&](Scene& s) {
    GameObject& camera = s.createObject("camera");
    GameObject& o = s.createObject("spawnMeteoros", &camera);
    o.transform().setLocalPosition({-13.0f, 4.0f, 0.0f});
    ceu = &o.addComponent<spawnMeteoros>();
    ceu->meteoro1 = templateMeteoro(1);
    ceu->meteoro2 = templateMeteoro(2);
    ceu->meteoro3 = templateMeteoro(3);
    ceu->timeInterval = 1.0f;
  });
  game.stepFrames(1);
  std::vector<std::string> nomes;
  // The first meteor exists after a single frame and another comes with each second, so pass i
  // finds i + 1 of them. The newest is read from the back of the list, and the fourth name shows
  // the turn starting again.
  for (int i = 0; i < 4; ++i) {
    auto meteoros = game.scene().findObjectsOfType<moveMeteoro>();
    ASSERT_EQ(meteoros.size(), static_cast<size_t>(i + 1));
    nomes.push_back(meteoros.back()->gameObject().name);
    game.stepSeconds(1.0);
  }
  EXPECT_EQ(nomes, (std::vector<std::string>{"meteoro1", "meteoro2", "meteoro3", "meteoro1"}));
  moveMeteoro* primeiro = game.scene().findObjectsOfType<moveMeteoro>().front();
  glm::vec3 antes = primeiro->transform().localPosition();
  game.stepSeconds(1.0);
  glm::vec3 depois = primeiro->transform().localPosition();
  // Over one second the distance equals the speed, and x and y change by the same amount with
  // opposite signs, so the path is a diagonal.
  EXPECT_NEAR(depois.x - antes.x, primeiro->velocidadeAtual(), 0.05f);
  EXPECT_NEAR(depois.y - antes.y, -primeiro->velocidadeAtual(), 0.05f);
  EXPECT_GE(primeiro->velocidadeAtual(), 0.75f);
  EXPECT_LE(primeiro->velocidadeAtual(), 2.5f);
  // Spawning has to stop first, or new meteors would keep the list from ever becoming empty. The
  // slowest one needs 28 / 0.75 = 37.3 seconds, which fits in the 40.
  ceu->cancelInvoke("Tick");
  game.stepSeconds(40.0);  // 28 units at 0.75 a second at the slowest
  EXPECT_TRUE(game.scene().findObjectsOfType<moveMeteoro>().empty());
}

TEST(Fundo, theStarFieldScrollsByTheAstronautsXOverItsDivisor) {
  astro::test::TestGame game;
  GameObject* player = nullptr;
  SpriteRenderer* estrelas = nullptr;
  game.loadScene("t", [&](Scene& s) {
    player = &s.createObject("astronauta");
    player->tag = "Player";
    GameObject& o = s.createObject("estrelas");
    estrelas = &o.addComponent<SpriteRenderer>(Sprite::find("sprites/fundo_estrelas", "fundo/estrelas"));
    o.addComponent<moveFundo>().velocidade = 40.0f;
  });
  // With a divisor of 40, x = 20 gives an offset of 20 / 40 = 0.5.
  player->transform().setPosition({20.0f, 0, 0});
  game.stepFrames(2);
  EXPECT_FLOAT_EQ(estrelas->material().mainTextureOffset.x, 0.5f);
  // The frames after this run with no object tagged Player in the scene, and the backdrop has to
  // cope with that.
  player->destroy();
  game.stepFrames(2);
  EXPECT_FLOAT_EQ(estrelas->material().mainTextureOffset.x, 0.5f);  // the last offset stays
}
