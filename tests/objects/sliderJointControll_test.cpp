// The sliding platform: its motor at 3 / 100 until the first contact of any kind and 3 / 39 from
// then on; the lift of the level plan sinks with the astronaut and climbs back empty; a heavy
// ledge holds until touched, then collapses and stays down, cracked.
#include "objects/sliderJointControll.h"

#include "cenaObjetos.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"

using cenaObjetos::ObjetosTest;

namespace {

class SliderTest : public ObjetosTest {
 protected:
  /// A platform whose top is at (20, 6), well clear of the floor at y = 0.
  astro::SliderJoint2D& slider(const ConfiguracaoSlider& c = {}) {
    astro::SliderJoint2D* j = nullptr;
    abre([&](astro::Scene& s) {
      // Each kind of platform has its own height from origin to top; taking it off 6 puts either
      // top at y = 6.
      float topo = c.desaba() ? kTopoPlataformaDesaba : kTopoPlataforma;
      j = s.instantiate(templateSliderJoint(c), {20.0f, 6.0f - topo, 0.0f}).getComponent<astro::SliderJoint2D>();
    });
    return *j;
  }
  // Places the astronaut above the platform without touching it; the contact comes from the fall,
  // so time must be stepped before the motor is checked.
  void poeAstronautaEm(const astro::SliderJoint2D& j) {
    glm::vec3 p = j.transform().position();
    astronauta().transform().setPosition({p.x, p.y + 1.2f, 0.0f});
  }
  void tiraAstronauta() { astronauta().transform().setPosition({0.0f, 0.76f, 0.0f}); }
};

}  // namespace

TEST_F(SliderTest, theMotorIsThreeByAHundredUntilTheFirstContactOfAnyKindAndThirtyNineForGood) {
  enum class Quem { astronauta, bala, monstro };
  const std::pair<Quem, const char*> casos[] = {
      {Quem::astronauta, "the astronaut"}, {Quem::bala, "a bullet"}, {Quem::monstro, "a monster"}};
  for (const auto& [quem, nome] : casos) {
    SCOPED_TRACE(nome);
    // Opens the level again for each kind of body, so the contact of one pass cannot have switched
    // the motor of the next.
    astro::SliderJoint2D& j = slider();
    game.stepSeconds(1.0);
    EXPECT_EQ(j.motorSpeed(), 3.0f);
    EXPECT_EQ(j.maxMotorForce(), 100.0f);
    EXPECT_TRUE(j.useMotor());
    // The motor's 100 far exceeds the platform's weight, 1.5 x 9.8 = 14.7, so it keeps the
    // platform pressed against the top.
    EXPECT_NEAR(j.jointTranslation(), 0.0f, 0.01f) << "held at its upper limit";
    const glm::vec3 p = j.transform().position();
    if (quem == Quem::astronauta) poeAstronautaEm(j);
    if (quem == Quem::bala) dispara(glm::vec2(p) - glm::vec2(3.0f, 0.0f));
    if (quem == Quem::monstro) {
      astro::GameObject& m = game.scene().createObject("monstro");
      m.tag = "inimigo";
      m.transform().setPosition(p + glm::vec3(0.0f, 1.0f, 0.0f));
      m.addComponent<astro::Rigidbody2D>(astro::BodyType2D::Dynamic);
      m.addComponent<astro::BoxCollider2D>(glm::vec2(1.0f, 0.8f));
    }
    game.stepSeconds(0.5);
    EXPECT_EQ(j.motorSpeed(), 3.0f);
    EXPECT_EQ(j.maxMotorForce(), 39.0f);
    tiraAstronauta();
    game.stepSeconds(3.0);
    EXPECT_EQ(j.maxMotorForce(), 39.0f) << "never set back";
  }
}

TEST_F(SliderTest, theLiftSinksWithTheAstronautOnItAndClimbsBackEmpty) {
  astro::SliderJoint2D& j = slider();  // mass 1.5, gravity scale 1, 4 units of travel
  poeAstronautaEm(j);
  game.stepSeconds(0.5);  // landed
  // Taken after the landing, so that its jolt stays out of the measured acceleration. In the sum
  // below 14.7 is the platform's weight, 29.4 the astronaut's, 39 the motor's force and 2.5 the
  // two masses together.
  const float v0 = j.jointSpeed();
  game.stepSeconds(0.5);
  // (14.7 + 29.4 - 39) / 2.5 = 2.05 u/s² downward.
  EXPECT_NEAR((j.jointSpeed() - v0) / 0.5f, -2.05f, 0.1f);
  // From rest at 2.05 u/s² the 4 units take about 2 s, and the lift has been sinking since the
  // landing, so it reaches the limit within this step.
  game.stepSeconds(2.0);
  EXPECT_NEAR(j.jointTranslation(), -4.0f, 0.02f) << "down at its lower limit";
  EXPECT_NEAR(astronauta().transform().position().y, 6.0f - 4.0f + 0.75f, 0.05f) << "still riding";

  tiraAstronauta();
  game.stepSeconds(0.5);
  EXPECT_NEAR(j.jointSpeed(), 3.0f, 0.1f) << "empty, the motor wins at its own speed";
  // At 3 u/s the 4 units take 1.33 s plus a short run-up, so 2 s in all are enough to reach the
  // top.
  game.stepSeconds(1.5);
  EXPECT_NEAR(j.jointTranslation(), 0.0f, 0.02f);
}

TEST_F(SliderTest, aHeavyLedgeHoldsUntilTouchedThenCollapsesCrackedAndStaysDown) {
  ConfiguracaoSlider pedra;
  pedra.massa = 5.0f;  // weight 49: more than 39, less than 100
  pedra.limiteInferior = -3.0f;
  ASSERT_TRUE(pedra.desaba());
  astro::SliderJoint2D& j = slider(pedra);
  auto* desenho = j.gameObject().getComponent<astro::SpriteRenderer>();
  // A copy, not a reference, so it still holds the whole sprite after the renderer's has changed.
  const astro::Sprite inteira = desenho->sprite();
  game.stepSeconds(1.0);
  EXPECT_NEAR(j.jointTranslation(), 0.0f, 0.01f);
  // The bullet adds no lasting load: once touched, the ledge falls by its own weight at (49 - 39)
  // / 5 = 2 u/s², and its 3 units take about 1.7 s.
  dispara(glm::vec2(j.transform().position()) - glm::vec2(3.0f, 0.0f));
  game.stepSeconds(0.2);
  EXPECT_EQ(desenho->sprite(), astro::Sprite::find("sprites/objetos", "plataforma/desabaRachada")) << "cracked";
  EXPECT_FALSE(desenho->sprite() == inteira);
  game.stepSeconds(3.0);
  EXPECT_NEAR(j.jointTranslation(), -3.0f, 0.02f);
  EXPECT_FALSE(ConfiguracaoSlider{}.desaba()) << "the default is a lift";
}
