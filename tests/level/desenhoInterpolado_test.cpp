// Drawing the level between physics steps changes only what is drawn: level 1 played along its
// route, drawn every frame with interpolation and without it, and not drawn at all, ends in the
// same state, to the last digit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/app/HeadlessRun.h"
#include "platform/content/Assets.h"
#include "platform/engine/App.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/services/Adverts.h"
#include "platform/ui/UiState.h"
#include "progress/SaveLoad.h"
#include "scenes/Cenas.h"
#include "support/GameFixture.h"

namespace {

enum class Desenho { Nenhum, Interpolado, PorPasso };

nlohmann::json jogaFase1(Desenho desenho) {
  astro::test::TestGame game;
  SaveLoad::Reinicia();
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));  // as the level selector leaves it
  registraCenas(game.engine());
  std::string erro;
  auto rota = astro::InputTimeline::load(astro::levelPath("routes/Fase_1.txt").string(), erro);
  EXPECT_TRUE(rota) << erro;
  if (!rota) return {};
  std::unique_ptr<astro::SoftwareTarget> alvo;
  if (desenho != Desenho::Nenhum) {
    alvo = std::make_unique<astro::SoftwareTarget>(160, 90);
    alvo->attach(game.engine());
  }
  game.engine().loadSceneNow("Fase_1");
  game.scene().system<astro::RenderSystem>().interpolation = desenho == Desenho::Interpolado;
  game.engine().setBeforeFrame([&](astro::Engine& e) { astro::applyTimeline(e, *rota); });
  for (int f = 0; f < 30 * 60; ++f) {
    if (alvo) {
      alvo->drawFrame(game.engine(), astro::test::TestGame::kFrameTime);
    } else {
      game.stepFrames(1);
    }
  }
  nlohmann::json estado = astro::App::stateOf(game.engine());
  game.engine().setBeforeFrame({});
  SaveLoad::Reinicia();
  return estado;
}

}  // namespace

TEST(DesenhoInterpolado, aRunOfLevel1EndsTheSameDrawnWithOrWithoutInterpolationOrNotDrawn) {
  astro::registerUiStateSections();
  astro::adverts::setMode(astro::adverts::Mode::Off);
  nlohmann::json interpolado = jogaFase1(Desenho::Interpolado);
  ASSERT_TRUE(interpolado.contains("player"));
  EXPECT_TRUE(interpolado["player"]["passou"].get<bool>()) << "the route still wins";
  EXPECT_EQ(interpolado["level"]["estrelasPegas"], 5);
  EXPECT_EQ(jogaFase1(Desenho::PorPasso).dump(), interpolado.dump());
  EXPECT_EQ(jogaFase1(Desenho::Nenhum).dump(), interpolado.dump());
  astro::adverts::setMode(astro::adverts::Mode::Normal);
}
