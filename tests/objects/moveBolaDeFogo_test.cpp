// Fireballs: their flight toward -x and range, what they fly through (monsters, bullets, stars)
// and what ends them (the astronaut, who is hurt, the ground, anything else), and that they
// outlive the monster that spat them.
#include "objects/moveBolaDeFogo.h"

#include "cenaObjetos.h"
#include "objects/inimigo1.h"
#include "objects/inimigoSegue.h"
#include "objects/spawnAtackMonstro.h"
#include "objects/star.h"

using cenaObjetos::ObjetosTest;

namespace {
// The fireball starts flying on its own as soon as the scene runs: the tests give it no speed or
// direction.
astro::GameObject& bola(astro::Scene& s, glm::vec2 onde) {
  return cenaObjetos::poe(s, templateBolaDeFogo(), onde);
}
}  // namespace

// 15 units at 4 u/s take 3.75 s. The two checks fall at 3.65 s and 3.8 s, so the fireball must
// outlast the first and be gone by the second.
TEST_F(ObjetosTest, aFireballFliesTowardMinusXAtFourUnitsASecondAndGoesPastFifteen) {
  astro::GameObject* fogo = nullptr;
  abre([&](astro::Scene& s) { fogo = &bola(s, {10.0f, 5.0f}); });
  astro::Handle<astro::GameObject> h(fogo);
  game.stepSeconds(1.0);
  EXPECT_NEAR(fogo->transform().position().x, 6.0f, 0.1f);
  EXPECT_NEAR(fogo->transform().position().y, 5.0f, 1e-4f);
  game.stepSeconds(2.65);  // 3.67 s: x about -4.7
  ASSERT_TRUE(h);
  game.stepSeconds(0.15);  // past x = -5
  EXPECT_FALSE(h);
}

// In 3 s the fireball goes from x = 20 to 8 and so passes the obstacles at 18, 15, 12 and 9. The
// monsters are asleep, with no camera area to wake them, so any shift in their position would come
// from the fireball.
TEST_F(ObjetosTest, aFireballFliesThroughMonstersBulletsAndStarsWithoutMovingThem) {
  astro::GameObject* fogo = nullptr;
  std::vector<astro::GameObject*> obstaculos;
  abre([&](astro::Scene& s) {
    fogo = &bola(s, {20.0f, kAlturaMonstro});
    obstaculos.push_back(&criaMonstro(s, {18.0f, 0.0f}, 2.0f));
    obstaculos.push_back(&criaInimigo1(s, {15.0f, 0.0f}));
    obstaculos.push_back(&criaInimigoSegue(s, {12.0f, kAlturaMonstro}));
    obstaculos.push_back(&cenaObjetos::poe(s, templateEstrela(), {9.0f, kAlturaMonstro}));
  });
  std::vector<glm::vec2> onde;
  for (auto* o : obstaculos) onde.push_back(o->transform().position2D());
  astro::Handle<astro::GameObject> h(fogo);
  game.stepSeconds(2.3);
  // At 2.3 s the fireball is at about x = 10.8, past the flyer, and the bullet starts beyond the
  // star at 9. Nothing else stands between the two, so the fireball is what ends the bullet.
  dispara({9.5f, kAlturaMonstro});  // a bullet flying into it: the bullet ends, the fireball flies on
  game.stepSeconds(0.7);
  ASSERT_TRUE(h);
  EXPECT_NEAR(fogo->transform().position().x, 8.0f, 0.1f);
  EXPECT_NEAR(fogo->transform().position().y, kAlturaMonstro, 1e-4f);
  EXPECT_TRUE(game.scene().findAllWithTag("bala").empty()) << "the fireball took the bullet";
  for (size_t i = 0; i < obstaculos.size(); ++i) {
    // Compared exactly: even a tiny push counts as a failure.
    EXPECT_EQ(obstaculos[i]->transform().position2D(), onde[i]) << obstaculos[i]->name;
  }
  EXPECT_EQ(manager().estrelasPegas, 0);
  EXPECT_EQ(obstaculos[0]->getComponent<spawnAtackMonstro>()->vida, 40.0f) << "fireballs do not hurt monsters";
}

// A block has its near face at x = -2.5, 1.5 units from where the fireball starts, so it is met
// within about 0.4 s. One second covers 4 units, far short of the range, so only a hit can explain
// the disappearance.
TEST_F(ObjetosTest, aFireballEndsOnTheAstronautWhoIsHurtOnTheGroundAndOnAnythingElse) {
  struct Caso {
    const char* em;
    const char* tag;  // a block in its way; none: the astronaut
  };
  for (const Caso& c : {Caso{"the astronaut", nullptr}, Caso{"a wall", "chao"}, Caso{"a platform", "plataforma"},
                        Caso{"an untagged block", "Untagged"}}) {
    SCOPED_TRACE(c.em);
    astro::GameObject* fogo = nullptr;
    abre([&](astro::Scene& s) {
      if (c.tag) cenaDeTeste::bloco(s, c.tag, {-3.0f, 1.0f}, {1.0f, 2.0f});
      fogo = &bola(s, {c.tag ? -1.0f : 2.0f, 0.7f});
      // Moves the astronaut behind the fireball, which flies toward -x, so that the block alone
      // can end it and the lives stay at 3.
      if (c.tag) s.findWithTag("Player")->transform().setPosition({5.0f, 0.76f, 0.0f});
    });
    astro::Handle<astro::GameObject> h(fogo);
    game.stepSeconds(1.0);
    EXPECT_FALSE(h);
    EXPECT_EQ(astronauta().vidas, c.tag ? 3 : 2);
    EXPECT_EQ(astronauta().danoTimeout, c.tag == nullptr);
  }
}

TEST_F(ObjetosTest, fireballsOutliveTheMonsterThatSpatThem) {
  spawnAtackMonstro* m = nullptr;
  abre([&](astro::Scene& s) {
    m = criaMonstro(s, {20.0f, 0.0f}, 2.0f).getComponent<spawnAtackMonstro>();
    cenaObjetos::areaDaCamera(s, {20.0f, 1.0f});
  });
  game.stepSeconds(3.2);
  auto fogos = game.scene().findObjectsOfType<moveBolaDeFogo>();
  // Must stop the test if it fails, since the first element is used next. One fireball also means
  // that the one followed is the one just spat.
  ASSERT_EQ(fogos.size(), 1u);
  astro::Handle<astro::GameObject> fogo(&fogos[0]->gameObject());
  const float x0 = fogo->transform().position().x;
  // Leaves just enough life for one bullet to kill, so the death comes while the fireball is still
  // in flight.
  m->vida = 10.0f;
  // A bullet on the fireball's own line would be used up by it and never reach the monster.
  dispara({18.5f, kAlturaMonstro + 0.5f});  // above the fireball's line
  game.stepFrames(3);
  ASSERT_FALSE(m->vivo);
  astro::Handle<astro::GameObject> monstro(&m->gameObject());
  // Takes off the 3 frames already run, so 2.5 s pass in total since x0 was read. That is beyond
  // the 2 s after which a dead monster goes, and moves the fireball 10 units.
  game.stepSeconds(2.5 - 3.0 / 60);
  EXPECT_FALSE(monstro) << "the monster is gone";
  ASSERT_TRUE(fogo);
  EXPECT_NEAR(fogo->transform().position().x, x0 - 4.0f * 2.5f, 0.2f);
}
