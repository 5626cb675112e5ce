// The walking monster: its floor probe and turn, the life-30 timeline with the speed-up, death
// and its reports, the rules of its idle call and death sound, and how every monster holds its
// ground.
#include "objects/inimigo1.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "cenaObjetos.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody2D.h"

using cenaObjetos::ObjetosTest;

namespace {
// Death reports are counted under this one id. It comes back by reference, so it must name
// something that outlives the call.
const std::string& conquistaDoCacador() {
  return ConfiguracaoPlayGames::achievementMonsterUnter;
}
}  // namespace

// Each case builds a platform ending at x = 33 and fills the gap beyond it, x 33 to 35, with one
// thing whose top is 0.2 below the platform's. The walker should go on only over the secret room's
// trigger; a solid body with another tag, or ground on another layer, still counts as an edge.
TEST_F(ObjetosTest, theWalkerTurnsWhereItsProbeFindsNoFloorAndTakesSecretRoomsForFloorButNotTheAstronaut) {
  struct Caso {
    const char* alem;  // what lies beyond the platform's edge, a little lower, under the probe
    const char* tag;
    bool gatilho;
    bool outraCamada;
    bool vira;
  };
  const Caso casos[] = {
      {"nothing", nullptr, false, false, true},
      {"the astronaut, nothing under it", "Player", false, false, true},
      {"a secret room's covering", "salaSecreta", true, false, false},
      {"another monster", "inimigo", false, false, true},
      {"ground on another layer", "chao", false, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.alem);
    inimigo1* inimigo = nullptr;
    abre([&](astro::Scene& s) {
      cenaDeTeste::bloco(s, "chao", {30.0f, 5.0f}, {6.0f, 1.0f});  // top at 5.5, x 27 to 33
      if (c.tag) {
        astro::GameObject& alem = cenaDeTeste::bloco(s, c.tag, {34.0f, 4.8f}, {2.0f, 1.0f});
        alem.getComponent<astro::BoxCollider2D>()->setTrigger(c.gatilho);
        if (c.outraCamada) alem.layer = astro::layers::fromName("Ignore Raycast");
      }
      inimigo = criaInimigo1(s, {30.0f, 5.5f}).getComponent<inimigo1>();
      // This area spans x 24 to 36, so the walker is awake from the start and stays awake past the
      // edge.
      cenaObjetos::areaDaCamera(s, {30.0f, 5.0f}, {12.0f, 6.0f});
    });
    // 2 u/s from x = 30: the probe, 0.6 ahead, passes the edge at about 1.2 s.
    game.stepSeconds(1.1);
    // At 1.1 s the walker is near x = 32.2 and its probe near 32.8, still over the platform. The
    // flag reads false while it walks toward +x and becomes true once it has turned.
    ASSERT_FALSE(inimigo->isRight) << "walking toward +x";
    game.stepSeconds(0.3);
    EXPECT_EQ(inimigo->isRight, c.vira);
    // Over the secret room it keeps walking, so the checks on the way back have nothing to
    // measure.
    if (!c.vira) continue;
    EXPECT_NEAR(inimigo->transform().eulerAngles().y, 180.0f, 0.01f);
    // Taken after the turn as the start of the way back: 0.5 s at 2 u/s should bring it 1 unit
    // toward -x.
    float x = inimigo->transform().position().x;
    EXPECT_LT(inimigo->groundCheck->transform().position().x, x) << "the probe swings to the new front";
    game.stepSeconds(0.5);
    EXPECT_NEAR(inimigo->transform().position().x, x - 1.0f, 0.1f) << "walks back toward -x";
  }
}

// The test level's walker patrols a ledge (x = 32 to 40, its top at y = 2) that ends at a
// trough 1 deep: an astronaut standing in it reaches above the ledge, across the walker's probe.
TEST_F(ObjetosTest, theWalkerTurnsAtTheLedgesEdgeWhateverTheAstronautDoesBelowAndWalksUpToItOnItsFloor) {
  constexpr float kBorda = 40.0f;
  for (float x : {40.42f, 40.6f, 40.8f, 41.5f}) {  // against the trough's wall, or under the probe
    SCOPED_TRACE(fmt::format("the astronaut in the trough at x = {}", x));
    abreMapa("jogoJusto.tmj");
    auto* inimigo = game.scene().findObjectOfType<inimigo1>();
    ASSERT_NE(inimigo, nullptr);
    astronautaControle& a = astronauta();
    // The trough's floor is at y = 1 and the standing astronaut's centre is 0.76 above its floor,
    // hence 1.76 here and 2.76 on the ledge.
    a.transform().setPosition({x, 1.76f, 0.0f});
    float maisLonge = 0.0f;
    for (int quadro = 0; quadro < 8 * 60; ++quadro) {
      if (quadro % 90 == 45) game.press("Jump");  // hopping about below the ledge, too
      game.stepFrames(1);
      // The furthest point is kept frame by frame, because a brief step over the edge would not
      // show in the final position.
      maisLonge = std::max(maisLonge, inimigo->transform().position().x);
    }
    // A walker that had fallen asleep would stay off the trough without its probe deciding
    // anything.
    EXPECT_TRUE(inimigo->isActive);
    EXPECT_LT(maisLonge, kBorda) << "never over the trough";
    EXPECT_GT(maisLonge, kBorda - 1.0f) << "but right up to its edge";
  }
  SCOPED_TRACE("the astronaut on the ledge");
  abreMapa("jogoJusto.tmj");
  astronauta().transform().setPosition({39.0f, 2.76f, 0.0f});
  game.stepSeconds(3.0);
  EXPECT_EQ(astronauta().vidas, 2) << "walked into it";
}

// No camera area is made, so the walker sleeps at x = 20 and each bullet can start from the same
// spot, 1.3 to its left. Life goes 30, 20, 10, 0: the first hit leaves it above half, 15, and the
// second below.
TEST_F(ObjetosTest, lifeThirtyTakesThreeBulletsSpeedsUpAtHalfLifeAndGoesTwoSecondsAfterDeath) {
  inimigo1* inimigo = nullptr;
  abre([&](astro::Scene& s) {
    inimigo = criaInimigo1(s, {20.0f, 0.0f}).getComponent<inimigo1>();
    inimigo->vida = 30.0f;
  });
  auto* animator = inimigo->gameObject().getComponent<astro::Animator>();
  // The animator's starting speed is read, not assumed; the table expects it to rise by 1 together
  // with the walking speed.
  const float animacao = animator->getFloat("velocidade");
  struct Depois {
    float vida, velocidade, animacao;
    bool vivo;
  };
  // The last row keeps speed 3: the speed-up happens once, and the killing bullet adds nothing.
  const Depois tiros[] = {
      {20.0f, 2.0f, animacao, true}, {10.0f, 3.0f, animacao + 1.0f, true}, {0.0f, 3.0f, animacao + 1.0f, false}};
  for (const Depois& d : tiros) {
    dispara({18.7f, kAlturaInimigo1});
    game.stepFrames(6);
    EXPECT_EQ(inimigo->vida, d.vida);
    EXPECT_EQ(inimigo->velocidade, d.velocidade);
    EXPECT_EQ(animator->getFloat("velocidade"), d.animacao);
    EXPECT_EQ(inimigo->vivo, d.vivo);
  }
  // Collider and gravity must go off together: a body that still had weight but no collider would
  // fall through the floor before it is removed.
  EXPECT_FALSE(inimigo->gameObject().getComponent<astro::CapsuleCollider2D>()->enabled());
  EXPECT_EQ(inimigo->inimigoRig->gravityScale(), 0.0f);
  EXPECT_TRUE(animator->getBool("morto"));
  EXPECT_EQ(relatos(conquistaDoCacador()), 1);

  // A handle, since the object is destroyed during the wait and a plain pointer would dangle.
  // Death came within the last 6 frames, so the two looks fall just before and just after 2 s.
  astro::Handle<astro::GameObject> corpo(&inimigo->gameObject());
  game.stepSeconds(1.8);
  EXPECT_TRUE(corpo);
  game.stepSeconds(0.2);
  EXPECT_FALSE(corpo);
}

// Death switches off the monster's own capsule but not a child's box. A hit there is still counted
// on the dead monster: life goes 10, 0, -10 and the achievement is reported a second time.
TEST_F(ObjetosTest, aBulletThroughAColliderStillOnAfterDeathKillsAndReportsAgain) {
  inimigo1* inimigo = nullptr;
  abre([&](astro::Scene& s) {
    astro::GameObject& o = criaInimigo1(s, {20.0f, 0.0f});
    astro::GameObject& antena = s.createObject("antena", &o);
    // The second shot is raised by this same 0.9, so it meets the box and not the capsule's old
    // place.
    antena.transform().setLocalPosition({0.0f, 0.9f, 0.0f});
    antena.addComponent<astro::BoxCollider2D>(glm::vec2(0.4f, 0.4f));
    inimigo = o.getComponent<inimigo1>();
  });
  dispara({18.7f, kAlturaInimigo1});
  game.stepFrames(6);
  ASSERT_FALSE(inimigo->vivo);
  EXPECT_EQ(relatos(conquistaDoCacador()), 1);
  dispara({18.7f, kAlturaInimigo1 + 0.9f});
  game.stepFrames(6);
  EXPECT_EQ(inimigo->vida, -10.0f);
  EXPECT_EQ(relatos(conquistaDoCacador()), 2);
}

// The sound setting governs the death sound alone; the idle call is expected in both passes.
TEST_F(ObjetosTest, theIdleCallSoundsAtOnceOnEveryWakingAndTheDeathSoundOnlyWithSoundOn) {
  for (int somLigado : {1, 0}) {
    SCOPED_TRACE(somLigado ? "sound on" : "sound off");
    astro::Settings::instance().setInt("som", somLigado);
    inimigo1* inimigo = nullptr;
    astro::GameObject* camera = nullptr;
    abre([&](astro::Scene& s) {
      inimigo = criaInimigo1(s, {20.0f, 0.0f}).getComponent<inimigo1>();
      // The area starts far from the walker, so it is asleep until the test moves the area over
      // it.
      camera = &cenaObjetos::areaDaCamera(s, {-30.0f, 10.0f});
    });
    auto* som = inimigo->gameObject().getComponent<astro::AudioSource>();
    // Wakes or sleeps the walker by moving the camera's area onto it or away, then runs 3 frames
    // for the change to take effect.
    auto acorda = [&](bool sim) {
      camera->transform().setPosition({sim ? 20.0f : -30.0f, sim ? 1.0f : 10.0f, 0.0f});
      game.stepFrames(3);
    };
    game.stepSeconds(0.5);
    EXPECT_EQ(som->voiceCount(), 0) << "asleep";
    acorda(true);
    EXPECT_EQ(som->voiceCount(), 1) << "the call on waking";
    EXPECT_EQ(som->volume(), inimigo1::kVolumeSomLoop);
    game.stepSeconds(1.0);
    EXPECT_EQ(som->voiceCount(), 0) << "a 0.4 s call, every 2 s";
    acorda(false);
    // Little more than 1 s has passed since the first call, so a voice now cannot be the 2 s
    // repeat: the wait must start afresh on waking.
    acorda(true);
    EXPECT_EQ(som->voiceCount(), 1) << "waking again calls at once";

    // Awake, the walker has moved from x = 20, so the shot is placed from where it is now.
    dispara({inimigo->transform().position().x - 1.3f, kAlturaInimigo1});
    game.stepFrames(6);
    ASSERT_FALSE(inimigo->vivo);
    // Playback time tells the death sound from the calls: with sound off it must still be 0
    // although calls have been heard.
    EXPECT_EQ(som->time() > 0.0, somLigado == 1) << "the death sound";
  }
}

// The monsters stand 3 units along +x, in the way of the astronaut, who pushes against them for
// what is left of the 4 s.
TEST_F(ObjetosTest, monstersHoldTheirGroundAgainstTheAstronautRunningIntoThemForFourSeconds) {
  struct Caso {
    const char* monstro;
    std::function<astro::GameObject&(astro::Scene&)> cria;
  };
  const Caso casos[] = {
      {"walker",
       [](astro::Scene& s) -> astro::GameObject& {
         return criaInimigo1(s, {3.0f, 0.0f});
       }},
      {"flyer",
       [](astro::Scene& s) -> astro::GameObject& {
         return criaInimigoSegue(s, {3.0f, 0.8f});
       }},
      {"spitter",
       [](astro::Scene& s) -> astro::GameObject& {
         return criaMonstro(s, {3.0f, 0.0f}, 2.0f);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.monstro);
    astro::GameObject* monstro = nullptr;
    abre([&](astro::Scene& s) { monstro = &c.cria(s); });  // asleep: only the astronaut moves
    const glm::vec2 antes = monstro->transform().position2D();
    game.hold("Horizontal", 1.0f);
    game.stepSeconds(4.0);
    game.release("Horizontal");
    // Distance, not x alone, so being lifted or pushed down counts as giving ground too.
    EXPECT_LT(glm::distance(monstro->transform().position2D(), antes), 0.5f);
    EXPECT_LT(astronauta().vidas, 3) << "and it still hurts";
  }
}
