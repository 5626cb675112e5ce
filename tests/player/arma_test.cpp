// The gun and its bullets: one per press of the on-screen fire button, none while the astronaut
// is frozen, a direction fixed at the start, a range of 14, removal on touching anything but
// the astronaut or another bullet.
#include "player/arma.h"

#include <gtest/gtest.h>

#include "player/cenaDeTeste.h"
#include "player/moveBala.h"

using namespace astro;
using namespace cenaDeTeste;

namespace {
class Arma : public astro::test::GameTest {
 protected:
  void monta(std::function<void(Scene&)> extra = {}) {
    game.loadScene("t", [&](Scene& s) {
      chao(s);
      a = &astronauta(s);
      if (extra) extra(s);
    });
    game.stepFrames(5);
  }
  std::vector<GameObject*> balas() { return game.scene().findAllWithTag("bala"); }
  void atira() {
    game.input().pressButton(Input::Source::Virtual, "Fire1");
    game.stepFrames(1);
  }
  astronautaControle* a = nullptr;
};
}  // namespace

TEST_F(Arma, everyPressFiresABulletButNoneWhileFrozen) {
  monta();
  atira();
  game.stepFrames(1);  // released for one frame: no rate limit beyond that
  atira();
  EXPECT_EQ(balas().size(), 2u);
  for (int freeze = 0; freeze < 3; ++freeze) {
    monta();
    if (freeze == 0) a->pausado = true;
    if (freeze == 1) a->passou = true;
    if (freeze == 2) a->vidas = 0;
    atira();
    EXPECT_TRUE(balas().empty()) << freeze;
  }
}

TEST_F(Arma, theDirectionIsFixedAtTheStartAndTheRangeEndsStrictlyBeyondFourteen) {
  monta();
  atira();
  GameObject* bala = balas().at(0);
  float inicio = bala->transform().position().x;
  game.hold("Horizontal", -1);  // turning afterwards changes nothing
  game.stepFrames(2);
  game.release("Horizontal");
  ASSERT_FALSE(a->isRight);
  float ultimo = inicio;
  Handle<GameObject> vigia(bala);
  while (vigia) {
    ultimo = vigia->transform().position().x;
    game.stepFrames(1);
  }
  EXPECT_GT(ultimo, inicio);
  EXPECT_LE(ultimo - inicio, 14.0f);  // the last place it was seen is still in range
  EXPECT_GT(ultimo - inicio + 0.5f, 14.0f);
  atira();  // now facing left
  GameObject* outra = balas().at(0);
  float x0 = outra->transform().position().x;
  game.stepFrames(5);
  EXPECT_LT(outra->transform().position().x, x0);
}

TEST_F(Arma, aBulletGoesOnTouchingAnythingButTheAstronautAndTriggerAreasAreLogged) {
  monta([](Scene& s) {
    bloco(s, "inimigo", {6.0f, 0.7f}, {1.0f, 2.0f}).addComponent<Rigidbody2D>();
    GameObject& zona = bloco(s, "portal", {3.0f, 0.7f}, {0.5f, 3.0f});
    zona.getComponent<BoxCollider2D>()->setTrigger(true);
  });
  atira();
  game.stepSeconds(0.2);
  EXPECT_TRUE(balas().empty());
  EXPECT_EQ(game.log().count("BALA ACERTOU portal"), 1);
  game.scene().findWithTag("portal")->destroy();
  game.stepFrames(1);
  atira();
  game.stepSeconds(0.3);
  EXPECT_TRUE(balas().empty());  // removed on the enemy's solid contact
  EXPECT_EQ(game.log().count("BALA ACERTOU inimigo"), 0);
}
