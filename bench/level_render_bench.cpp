// Level 1 as the player sees it, drawn by the software renderer at 1280 x 720: the backdrop,
// the tiles, the objects, the lights, the display and the tutorial panel, while the level's
// route plays it (the camera runs along, enemies walk, the astronaut jumps and shoots).
#include <benchmark/benchmark.h>

#include <optional>

#include "platform/app/HeadlessRun.h"
#include "platform/content/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/services/DataFolder.h"
#include "scenes/Cenas.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 30;  // the first frames decode the pictures; the rest is play

void BM_RenderLevelSoftware(benchmark::State& state) {
  astro::log::setConsole(false);
  std::string erro;
  auto rota = astro::InputTimeline::load(astro::levelPath("routes/Fase_1.txt").string(), erro);
  if (!rota) {
    state.SkipWithError(erro.c_str());
    return;
  }
  astro::setDataFolder(std::filesystem::temp_directory_path() / "astronauta-bench-data");
  {
    astro::Engine engine;
    engine.setHeadless(true);
    astro::SoftwareTarget target(1280, 720);
    target.attach(engine);
    registraCenas(engine);
    astro::driveScripts(engine, &*rota, nullptr);
    if (!engine.loadSceneNow("Fase_1")) {
      state.SkipWithError("Fase_1 did not load");
      return;
    }
    for (int i = 0; i < kWarmFrames; ++i) target.drawFrame(engine, kFrame);
    for (auto _ : state) target.drawFrame(engine, kFrame);
    const astro::RenderStats& stats = engine.scene().system<astro::RenderSystem>().stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tiles"] = stats.tiles;
    state.counters["sprites"] = stats.drawn;
    state.counters["lights"] = stats.lights;
  }
  astro::log::setConsole(true);
}

}  // namespace

// 20 s of the route: from the start under the tutorial panel to the last trough.
BENCHMARK(BM_RenderLevelSoftware)->Iterations(1200)->Unit(benchmark::kMillisecond);
