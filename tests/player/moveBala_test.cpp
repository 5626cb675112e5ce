// A bullet plays fair: it is spent on the one monster or plant it hits, even the one it kills,
// and its flight is checked between frames, so it never passes through rock, nor pushes the
// astronaut about when fired point-blank.
#include "player/moveBala.h"

#include <fmt/format.h>

#include <algorithm>

#include "flow/ConfiguracaoPlayGames.h"
#include "objects/cenaObjetos.h"
#include "objects/inimigoBase.h"
#include "objects/plantaComEstrelas.h"
#include "objects/spawnAtackMonstro.h"
#include "platform/engine/Handle.h"

using cenaObjetos::ObjetosTest;

namespace {

// The spitters never shoot in these tests: their first tick comes 3 s in and then every 1000 s.
constexpr float kSemFogo = 1000.0f;

class Balas : public ObjetosTest {
 protected:
  void atira() {
    game.input().pressButton(astro::Input::Source::Virtual, "Fire1");
    game.stepFrames(1);
  }
  /// Steps frame by frame and keeps the farthest x that any bullet reached.
  float seguePor(double segundos) {
    float longe = -1e9f;
    const double ate = game.engine().time().time + segundos;
    while (game.engine().time().time < ate - 1e-9) {
      game.stepFrames(1);
      for (astro::GameObject* b : game.scene().findAllWithTag("bala"))
        longe = std::max(longe, b->transform().position().x);
    }
    return longe;
  }
  std::vector<astro::GameObject*> balas() { return game.scene().findAllWithTag("bala"); }
};

}  // namespace

// What stands in line ahead of the astronaut, nearest first, each a spitter of some life or a
// star plant; the bullet hits the first only.
TEST_F(Balas, aBulletIsSpentOnTheFirstThingItHitsWhetherItKillsIt) {
  struct Alvo {
    float x;
    float vida;  // 0: a star plant
  };
  struct Caso {
    const char* nome;
    std::vector<Alvo> alvos;
  };
  const Caso casos[] = {
      {"a spitter killed by the shot, another behind it", {{4.0f, 10.0f}, {5.4f, 40.0f}}},
      {"a spitter only hurt, another behind it", {{4.0f, 40.0f}, {5.4f, 40.0f}}},
      {"a star plant burst, a spitter behind it", {{4.0f, 0.0f}, {5.2f, 40.0f}}},
      {"a spitter killed far off, another close behind", {{12.0f, 10.0f}, {13.3f, 10.0f}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::vector<astro::Handle<astro::GameObject>> alvos;
    abre([&](astro::Scene& s) {
      for (const Alvo& a : c.alvos) {
        if (a.vida > 0.0f) {
          astro::GameObject& m = criaMonstro(s, {a.x, 0.0f}, kSemFogo);
          m.getComponent<spawnAtackMonstro>()->vida = a.vida;
          alvos.emplace_back(&m);
        } else {
          alvos.emplace_back(&cenaObjetos::poe(s, templatePlantaComEstrelas(), {a.x, kAlturaPlantaComEstrelas}));
        }
      }
      cenaObjetos::areaDaCamera(s, {5.0f, 1.0f}, {40.0f, 30.0f});
    });
    game.stepFrames(3);
    atira();
    game.stepSeconds(0.6);
    EXPECT_TRUE(balas().empty()) << "spent, not flown on to its range";
    const Alvo& primeiro = c.alvos[0];
    if (primeiro.vida > 0.0f) {
      auto* m = alvos[0]->getComponent<spawnAtackMonstro>();
      EXPECT_EQ(m->vida, primeiro.vida - 10.0f) << "one bullet's damage";
    } else {
      EXPECT_EQ(relatos(ConfiguracaoPlayGames::achievementPlantsInThePath), 1) << "the plant burst";
    }
    for (size_t i = 1; i < alvos.size(); ++i) {
      auto* m = alvos[i]->getComponent<spawnAtackMonstro>();
      EXPECT_EQ(m->vida, c.alvos[i].vida) << "untouched behind the first";
      EXPECT_TRUE(m->vivo);
    }
  }
}

// The level's 1-u step (its face at x = 20, its top 1 above the astronaut's floor) is plain
// tile ground: the merged outline of rock has no inside for a box to touch, so only the flight
// check stops a bullet that would start or land past the face.
TEST_F(Balas, aBulletFiredAtAStepFromAnyDistanceUpToItsRangeNeverGoesPastTheFace) {
  constexpr float kFace = 20.0f;
  for (int quartos = 0; quartos <= 14 * 4; ++quartos) {
    const float distancia = static_cast<float>(quartos) / 4.0f;  // from the astronaut's front
    SCOPED_TRACE(fmt::format("{} u from the face", distancia));
    abreMapa("jogoJusto.tmj");
    astronautaControle& a = astronauta();
    a.transform().setPosition({kFace - 0.4f - distancia, 2.76f, 0.0f});
    game.stepFrames(3);
    ASSERT_TRUE(a.isRight);
    atira();
    const float longe = seguePor(0.7);
    EXPECT_LT(longe, kFace);
    EXPECT_TRUE(balas().empty());
  }
}

TEST_F(Balas, firingPointBlankAtASpitterNeverMovesTheAstronautNorCostsALife) {
  for (float folga : {0.05f, 0.1f, 0.2f, 0.3f}) {
    SCOPED_TRACE(fmt::format("{} u from the spitter's body", folga));
    spawnAtackMonstro* m = nullptr;
    abre([&](astro::Scene& s) {
      // Its box is 1.2 wide; the astronaut, 0.8 wide, stands at x = 0. (Within 0.02 the physics
      // counts the two as touching.)
      m = criaMonstro(s, {0.4f + folga + 0.6f, 0.0f}, kSemFogo).getComponent<spawnAtackMonstro>();
      m->vida = 1e6f;
      cenaObjetos::areaDaCamera(s, {0.0f, 1.0f}, {40.0f, 30.0f});
    });
    game.stepFrames(3);
    astronautaControle& a = astronauta();
    const float x = a.transform().position().x;
    int tiros = 0;
    while (game.engine().time().time < 2.8) {  // fire held down, a shot every other frame
      atira();
      game.stepFrames(1);
      ++tiros;
      ASSERT_NEAR(a.transform().position().x, x, 1e-4f) << "after shot " << tiros;
    }
    EXPECT_EQ(a.vidas, 3);
    EXPECT_EQ(m->vida, 1e6f - 10.0f * static_cast<float>(tiros)) << "every bullet hit it";
  }
}
