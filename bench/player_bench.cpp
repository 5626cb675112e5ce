// A headless level played with scripted input: how many frames a second one core simulates.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/content/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "scenes/montaFase.h"

namespace {

void BM_HeadlessLevel(benchmark::State& state) {
  astro::log::setConsole(false);
  astro::Engine engine;
  engine.setHeadless(true);
  std::string erro;
  engine.loadSceneNow("basico", [&](astro::Scene& s) { montaFase(s, astro::levelPath("test/basico.tmj"), erro); });
  if (!erro.empty()) {
    state.SkipWithError(erro.c_str());
    return;
  }
  astro::Input& input = engine.input();
  constexpr float kFrame = 1.0f / 60.0f;
  long frame = 0;
  auto began = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Run back and forth across the level, jumping and shooting on a fixed rhythm.
    float lado = (frame / 600) % 2 == 0 ? 1.0f : -1.0f;
    input.setAxis(astro::Input::Source::Script, "Horizontal", lado);
    if (frame % 45 == 0) input.pressButton(astro::Input::Source::Script, "Jump");
    if (frame % 20 == 0) input.pressButton(astro::Input::Source::Virtual, "Fire1");
    engine.frame(kFrame, false);
    ++frame;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  state.counters["sim_fps"] = seconds > 0 ? static_cast<double>(frame) / seconds : 0.0;
  astro::log::setConsole(true);
}
BENCHMARK(BM_HeadlessLevel)->Iterations(20000);

}  // namespace
