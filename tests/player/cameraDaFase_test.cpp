// The level camera frames the play: along level 1's route the astronaut stays inside the safe
// box of the level plan (8 units either side of the view's centre, 4.5 above or below it) and,
// while it runs, the view shows at least 6 units ahead of it, at 16:9 and at 16:10; a drop shows
// the floor it lands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/app/HeadlessRun.h"
#include "platform/content/Assets.h"
#include "platform/input/InputTimeline.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/services/Adverts.h"
#include "player/astronautaControle.h"
#include "player/templatesPlayer.h"
#include "progress/SaveLoad.h"
#include "scenes/Cenas.h"
#include "support/GameFixture.h"

namespace {

struct Enquadramento {
  float maiorDx = 0, maiorDy = 0;  // farthest the astronaut got from the view's centre
  float menorAFrente = 1e9f;       // least the view showed ahead of it while running
  int quadrosCorrendo = 0;
  bool passou = false;
};

Enquadramento jogaFase1(glm::ivec2 tela) {
  astro::test::TestGame game;
  game.engine().setRenderTarget(nullptr, tela);
  SaveLoad::Reinicia();
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  registraCenas(game.engine());
  std::string erro;
  auto rota = astro::InputTimeline::load(astro::levelPath("routes/Fase_1.txt").string(), erro);
  EXPECT_TRUE(rota) << erro;
  Enquadramento e;
  if (!rota) return e;
  game.engine().loadSceneNow("Fase_1");
  game.engine().setBeforeFrame([&](astro::Engine& en) { astro::applyTimeline(en, *rota); });
  astro::GameObject* astronauta = game.scene().findWithTag("Player");
  auto& controle = *astronauta->getComponent<astronautaControle>();
  auto& fisica = game.scene().system<astro::PhysicsWorld>();
  for (int f = 0; f < 40 * 60 && !controle.passou; ++f) {
    game.stepFrames(1);
    astro::Camera* camera = astro::Camera::main(game.scene());
    // Where the astronaut is drawn, against the view drawn in the same frame.
    glm::vec2 p = astronauta->transform().position2D() + fisica.motionShift(*astronauta);
    glm::vec2 d = p - camera->center();
    e.maiorDx = std::max(e.maiorDx, std::abs(d.x));
    e.maiorDy = std::max(e.maiorDy, std::abs(d.y));
    float vx = controle.corpo->velocity().x;
    if (std::abs(vx) >= 5.0f) {
      astro::Bounds vista = camera->visibleArea();
      float aFrente = vx > 0 ? vista.max.x - p.x : p.x - vista.min.x;
      e.menorAFrente = std::min(e.menorAFrente, aFrente);
      ++e.quadrosCorrendo;
    }
  }
  e.passou = controle.passou;
  game.engine().setBeforeFrame({});
  SaveLoad::Reinicia();
  return e;
}

}  // namespace

TEST(CameraDaFase, keepsTheAstronautInTheSafeBoxAndShowsSixUnitsAheadOnLevel1sRoute) {
  astro::adverts::setMode(astro::adverts::Mode::Off);
  for (glm::ivec2 tela : {glm::ivec2(1280, 720), glm::ivec2(1152, 720)}) {
    SCOPED_TRACE(std::to_string(tela.x) + "x" + std::to_string(tela.y));
    Enquadramento e = jogaFase1(tela);
    EXPECT_TRUE(e.passou);
    EXPECT_GT(e.quadrosCorrendo, 600);
    EXPECT_LE(e.maiorDx, 8.0f);
    EXPECT_LE(e.maiorDy, 4.5f);
    EXPECT_GE(e.menorAFrente, 6.0f);
  }
  astro::adverts::setMode(astro::adverts::Mode::Normal);
}

TEST(CameraDaFase, showsFourAndAHalfUnitsUnderTheFeetWithinHalfASecondOfADropAndEasesBackAfter) {
  astro::test::TestGame game;
  game.engine().setRenderTarget(nullptr, {1280, 720});
  astro::GameObject* corpo = nullptr;
  astro::Camera* camera = nullptr;
  game.engine().loadSceneNow("queda", [&](astro::Scene& scene) {
    corpo = &scene.createObject("astronauta");
    corpo->transform().setPosition({0.0f, 200.0f, 0.0f});
    corpo->addComponent<astro::Rigidbody2D>().setGravityScale(3.0f);  // as the astronaut's
    corpo->addComponent<astro::BoxCollider2D>(glm::vec2(0.8f, 1.5f));
    camera = criaCameraDaFase(scene, corpo, 5.5f).getComponent<astro::Camera>();
  });
  auto sobPes = [&] { return corpo->transform().position().y - 0.75f - camera->visibleArea().min.y; };
  game.stepFrames(1);
  const float emPe = sobPes();
  EXPECT_LT(emPe, 4.5f) << "at rest the view shows less under the feet";
  game.stepSeconds(0.5);
  EXPECT_GE(sobPes(), 4.5f) << "half a second into the drop";
  for (int i = 0; i < 30; ++i) {
    game.stepFrames(1);
    EXPECT_GE(sobPes(), 4.5f) << "all the way down, frame " << i;
  }
  // Landed: the body stops and the view eases back, without a jump.
  auto* rb = corpo->getComponent<astro::Rigidbody2D>();
  rb->setBodyType(astro::BodyType2D::Kinematic);
  rb->setVelocity({0.0f, 0.0f});
  float antes = camera->center().y;
  float maiorPasso = 0.0f;
  for (int i = 0; i < 90; ++i) {
    game.stepFrames(1);
    maiorPasso = std::max(maiorPasso, std::abs(camera->center().y - antes));
    antes = camera->center().y;
  }
  // Back within the dead zone's reach of the view at rest (1.5 u high).
  EXPECT_NEAR(sobPes(), emPe, 0.8f) << "back to the view at rest";
  EXPECT_LT(maiorPasso, 0.25f) << "easing, not jumping";
}
