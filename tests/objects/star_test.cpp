// Stars: counted once however many of the astronaut's colliders touch them, the display's icon
// reacts, the flight after the pickup only while awake, a missing manager or icon, and bullets
// flying through pick-ups.
#include "objects/star.h"

#include "cenaObjetos.h"
#include "objects/inimigo1.h"
#include "objects/starUi.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

using cenaObjetos::ObjetosTest;

namespace {
// A second trigger of the astronaut's, so two of its colliders enter a star in the same step.
void segundoColisor(astro::Scene& s) {
  // Looked up before mochila gets the same tag, so the search cannot return mochila.
  astro::GameObject* astronauta = s.findWithTag("Player");
  astro::GameObject& mochila = s.createObject("mochila", astronauta);
  mochila.tag = "Player";
  mochila.addComponent<astro::BoxCollider2D>(glm::vec2(0.6f, 0.6f)).setTrigger(true);
}
}  // namespace

TEST_F(ObjetosTest, aStarCountsOnceAndTheIconPopsAndSoundsOnlyWithSoundOn) {
  for (int somLigado : {1, 0}) {
    SCOPED_TRACE(somLigado ? "sound on" : "sound off");
    astro::Settings::instance().setInt("som", somLigado);
    abre([&](astro::Scene& s) {
      segundoColisor(s);
      cenaObjetos::poe(s, templateEstrela(), {0.0f, 1.0f});
    });
    game.stepFrames(3);
    // Two colliders touch the star, so counting per contact would give 2 here. The level is opened
    // anew for each sound setting, so the second pass also expects 1.
    EXPECT_EQ(manager().estrelasPegas, 1);
    EXPECT_EQ(texto(manager().textoEstrelas), "1 / 1");
    astro::GameObject* icone = game.scene().findWithTag("starUi");
    ASSERT_NE(icone, nullptr);
    ASSERT_NE(icone->getComponent<starUi>(), nullptr);
    EXPECT_TRUE(icone->getComponent<astro::Animator>()->isInState("catch"));
    EXPECT_EQ(icone->getComponent<astro::AudioSource>()->isPlaying(), somLigado == 1);
  }
}

TEST_F(ObjetosTest, aTakenStarFliesUpAndRightOnlyWhileAwakeAndGoesOneSecondAfterThePickup) {
  star* estrela = nullptr;
  astro::GameObject* camera = nullptr;
  abre([&](astro::Scene& s) {
    estrela = cenaObjetos::poe(s, templateEstrela(), {0.0f, 1.0f}).getComponent<star>();
    // An area wide enough around the star to keep it awake through the quarter second of flight
    // measured below.
    camera = &cenaObjetos::areaDaCamera(s, {0.0f, 1.0f}, {24.0f, 16.0f});
  });
  game.stepFrames(2);
  ASSERT_TRUE(estrela->pego());
  ASSERT_TRUE(estrela->isActive);
  // The star's object is destroyed before the test ends; the handle can still be asked then, while
  // the estrela pointer would dangle.
  astro::Handle<astro::GameObject> objeto(&estrela->gameObject());
  glm::vec2 antes = estrela->transform().position2D();
  game.stepSeconds(0.25);
  glm::vec2 voo = estrela->transform().position2D() - antes;
  // The ratio checks the direction whatever the number of frames flown; the distance check allows
  // two frames of advance, kAvanco / 30.
  EXPECT_NEAR(voo.y / voo.x, star::kSubida / star::kAvanco, 1e-3f);
  EXPECT_NEAR(voo.x, star::kAvanco * 0.25f, star::kAvanco / 30.0f);

  // Put to sleep in flight, it stops where it is.
  camera->transform().setPosition({-40.0f, 20.0f, 0.0f});
  game.stepFrames(3);
  ASSERT_FALSE(estrela->isActive);
  glm::vec2 parada = estrela->transform().position2D();
  // Two frames, 0.25 s, three frames and 0.6 s make about 0.93 s since the pickup, so the object
  // must still exist; the 0.15 s below take it to 1.08 s. The countdown runs on while the star
  // sleeps.
  game.stepSeconds(0.6);
  EXPECT_EQ(estrela->transform().position2D(), parada);
  ASSERT_TRUE(objeto);
  game.stepSeconds(0.15);
  EXPECT_FALSE(objeto) << "gone 1 s after the pickup";
}

TEST_F(ObjetosTest, withoutTheManagerOrTheIconAStarIsStillTakenAndGoes) {
  struct Caso {
    const char* falta;
    bool comManager;
    const char* semIcone;  // how the icon is missing, or null
    int contadas;
    const char* linha;
  };
  const Caso casos[] = {
      {"the manager", false, nullptr, 0, nullptr},
      {"the icon", true, "tag", 1, "ERRO AO SALVAR ESTRELA no object is tagged \"starUi\""},
      {"the icon's behaviour", true, "behaviour", 1,
       "ERRO AO SALVAR ESTRELA the object tagged \"starUi\" has no starUi"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falta);
    star* estrela = nullptr;
    abre(
        [&](astro::Scene& s) {
          if (c.semIcone) {
            astro::GameObject* icone = s.findWithTag("starUi");
            // Without its tag the icon stays in the level but a search by tag misses it; the other
            // case keeps the tag and removes just the behaviour.
            if (std::string(c.semIcone) == "tag") icone->tag = "Untagged";
            if (std::string(c.semIcone) == "behaviour") icone->getComponent<starUi>()->destroy();
          }
          estrela = cenaObjetos::poe(s, templateEstrela(), {0.0f, 1.0f}).getComponent<star>();
        },
        c.comManager);
    game.stepFrames(3);
    ASSERT_TRUE(estrela->pego());
    astro::Handle<astro::GameObject> objeto(&estrela->gameObject());
    // The manager exists only in the cases opened with one. Their count of 1 shows that the star
    // is counted even when the icon cannot react.
    if (c.comManager) {
      EXPECT_EQ(manager().estrelasPegas, c.contadas);
    }
    // Compares the whole list of errors, so an extra line fails too, and a missing manager must
    // log none. This is why the log is cleared after each case.
    EXPECT_EQ(game.log().texts(astro::LogLevel::Error),
              c.linha ? std::vector<std::string>{c.linha} : std::vector<std::string>{});
    game.stepSeconds(1.0);
    EXPECT_FALSE(objeto);
    game.log().clear();
  }
}

TEST_F(ObjetosTest, bulletsFlyThroughStarsAndHelmetsAndStillEndOnTheMonsterBehind) {
  star* estrela = nullptr;
  inimigo1* inimigo = nullptr;
  abre([&](astro::Scene& s) {
    estrela = cenaObjetos::poe(s, templateEstrela(), {4.0f, kAlturaInimigo1}).getComponent<star>();
    cenaObjetos::poe(s, templateCapacete(), {6.0f, kAlturaInimigo1});
    inimigo = criaInimigo1(s, {9.0f, 0.0f}).getComponent<inimigo1>();
    inimigo->vida = 30.0f;
  });
  // Star at 4, helmet at 6 and monster at 9 share one height, so the bullet must cross both
  // pick-ups to take its 10 from the monster's 30.
  dispara({2.0f, kAlturaInimigo1});
  game.stepFrames(20);
  EXPECT_FALSE(estrela->pego());
  EXPECT_EQ(inimigo->vida, 20.0f);
  EXPECT_TRUE(game.scene().findAllWithTag("bala").empty());
}
