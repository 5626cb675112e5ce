// Helmets: exactly one life however many of the astronaut's colliders touch them, the flight up
// and left even asleep, the glow that sleeps with them, a missing manager, and a dead astronaut
// who is not brought back by one.
#include "objects/capacete.h"

#include "cenaObjetos.h"
#include "platform/render/Light2D.h"

using cenaObjetos::ObjetosTest;

// A second trigger tagged Player, a child of the astronaut, touches the helmet together with his
// own collider, so two contacts compete for one life: 3 lives must become 4 and not 5.
TEST_F(ObjetosTest, aHelmetGivesExactlyOneLifeAndFliesUpAndLeftEvenAsleep) {
  capacete* helmet = nullptr;
  abre([&](astro::Scene& s) {
    astro::GameObject& mochila = s.createObject("mochila", s.findWithTag("Player"));
    mochila.tag = "Player";
    mochila.addComponent<astro::BoxCollider2D>(glm::vec2(0.6f, 0.6f)).setTrigger(true);
    helmet = cenaObjetos::poe(s, templateCapacete(), {0.0f, 1.0f}).getComponent<capacete>();
  });
  game.stepFrames(2);
  ASSERT_TRUE(helmet->pego());
  // No camera area exists in this scene, so the helmet stays asleep and its flight cannot depend
  // on being awake.
  EXPECT_FALSE(helmet->isActive);
  EXPECT_EQ(astronauta().vidas, 4);
  EXPECT_EQ(game.log().count("PLAYER PEGOU"), 1);

  // The handle turns empty once the object is destroyed, which lets the test ask about the helmet
  // after it is gone.
  astro::Handle<astro::GameObject> objeto(&helmet->gameObject());
  glm::vec2 antes = helmet->transform().position2D();
  game.stepSeconds(0.5);
  glm::vec2 voo = helmet->transform().position2D() - antes;
  // Half a second at kRecuo units per second; the tolerance of kRecuo / 30 is the distance covered
  // in two 1/60 s frames.
  EXPECT_NEAR(voo.x, -capacete::kRecuo * 0.5f, capacete::kRecuo / 30.0f);
  EXPECT_NEAR(voo.y / voo.x, -capacete::kSubida / capacete::kRecuo, 1e-3f);
  game.stepSeconds(0.55);
  EXPECT_FALSE(objeto);
  EXPECT_EQ(astronauta().vidas, 4);
}

TEST_F(ObjetosTest, theHelmetsGlowSleepsWithIt) {
  capacete* helmet = nullptr;
  astro::GameObject* camera = nullptr;
  abre([&](astro::Scene& s) {
    helmet = cenaObjetos::poe(s, templateCapacete(), {20.0f, 1.0f}).getComponent<capacete>();
    camera = &cenaObjetos::areaDaCamera(s, {-30.0f, 10.0f});
  });
  auto* luz = helmet->gameObject().getComponentInChildren<astro::Light2D>(true);
  ASSERT_NE(luz, nullptr);
  // Starting asleep, waking and falling asleep again checks the light in both directions, not just
  // its first state.
  for (bool acordado : {false, true, false}) {
    camera->transform().setPosition({acordado ? 20.0f : -30.0f, acordado ? 1.0f : 10.0f, 0.0f});
    game.stepFrames(3);
    EXPECT_EQ(helmet->isActive, acordado);
    EXPECT_EQ(luz->enabled(), acordado);
  }
}

TEST_F(ObjetosTest, aDeadAstronautSlidingIntoAHelmetStaysDeadAndTakesItOnceRevived) {
  capacete* helmet = nullptr;
  abre([&](astro::Scene& s) {
    helmet = cenaObjetos::poe(s, templateCapacete(), {3.0f, 1.0f}).getComponent<capacete>();
    cenaDeTeste::bloco(s, "chao", {4.4f, 2.0f}, {1.0f, 4.0f});  // stops the slide on the helmet
  });
  game.hold("Horizontal", 1.0f);
  game.stepSeconds(0.2);
  // Dead as a last hit leaves it: no lives, the damage guard up, its last input still driving.
  astronauta().vidas = 0;
  astronauta().danoTimeout = true;
  game.release("Horizontal");
  game.stepSeconds(0.8);
  // Proves that he reached the helmet; without this the checks below would pass even if he had
  // stopped short of it.
  ASSERT_NEAR(astronauta().transform().position().x, 3.5f, 0.1f) << "lying on the helmet, against the wall";
  EXPECT_FALSE(helmet->pego());
  EXPECT_EQ(astronauta().vidas, 0);
  EXPECT_EQ(game.log().count("PLAYER PEGOU"), 0);

  // He already lies on the helmet when he revives, so it has to be taken from a lasting overlap,
  // without him stepping out and in again.
  manager().startSequence(manager().reviverPlayer());
  game.stepFrames(2);
  EXPECT_TRUE(helmet->pego());
  EXPECT_EQ(astronauta().vidas, 2) << "one from the revive, one from the helmet";
}

TEST_F(ObjetosTest, withoutTheManagerTheHelmetIsTakenButGivesNoLife) {
  struct Caso {
    const char* falta;
    bool comManager;
    std::vector<std::string> erros;
  };
  const Caso casos[] = {
      {"the manager's object", false, {}},
      {"the manager's behaviour", true, {"ERRO AO SALVAR VIDA the object tagged \"cenaMagager\" has no cenaManager"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falta);
    capacete* helmet = nullptr;
    abre(
        [&](astro::Scene& s) {
          // Destroys the behaviour but leaves the tagged object, so the lookup by tag succeeds and
          // the component is what is missing. With no tagged object at all, no error is expected.
          if (c.comManager) s.findWithTag(cenaManager::kTag)->getComponent<cenaManager>()->destroy();
          helmet = cenaObjetos::poe(s, templateCapacete(), {0.0f, 1.0f}).getComponent<capacete>();
        },
        c.comManager);
    game.stepFrames(2);
    EXPECT_TRUE(helmet->pego());
    EXPECT_EQ(astronauta().vidas, 3);
    EXPECT_EQ(game.log().count("PLAYER PEGOU"), 1);
    EXPECT_EQ(game.log().texts(astro::LogLevel::Error), c.erros);
    game.log().clear();
  }
}
