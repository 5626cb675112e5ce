// The engine's own cost per frame: dispatching update, sequences and timers to 1,000 behaviours.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// Each behaviour does one increment per callback through three routes: the update method, a
// sequence resumed every frame and a repeating timer. The benchmark fills a headless scene with
// them, runs it until start-up is over, then reads the clock and the allocation counter on both
// sides of the timed loop. Dividing the differences by the frames counted there gives cost per
// behaviour and per frame.
class Busy : public astro::Behaviour {
 public:
  void start() override {
    startSequence(everyFrame());
    invokeRepeating("Tick", 0.0f, 0.1f, [this] { ++ticks_; });
  }
  void update() override { ++updates_; }

 private:
  astro::Sequence everyFrame() {
    // The loop has no end, so the await must stay inside it: it hands control back to the engine
    // once per pass.
    for (;;) {
      co_await astro::nextFrame();
      ++frames_;
    }
  }
  int updates_ = 0, frames_ = 0, ticks_ = 0;
};

constexpr int kBehaviours = 1000;
constexpr float kFrameTime = 1.0f / 60.0f;

void BM_EngineFrame(benchmark::State& state) {
  astro::log::setConsole(false);
  astro::Engine engine;
  engine.setHeadless(true);
  engine.registerScene("bench", [](astro::Scene& s) {
    for (int i = 0; i < kBehaviours; ++i) s.createObject("o" + std::to_string(i)).addComponent<Busy>();
  });
  engine.loadSceneNow("bench");
  // These 120 frames are 2 s of game time, about 20 ticks of the 0.1 s timer, all before the first
  // counter reading.
  for (int i = 0; i < 120; ++i) engine.frame(kFrameTime, false);  // reach steady state

  std::uint64_t allocationsBefore = astro::bench::allocationCount();
  std::uint64_t frames = 0;
  auto began = std::chrono::steady_clock::now();
  for (auto _ : state) {
    engine.frame(kFrameTime, false);
    ++frames;
  }
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - began).count();
  std::uint64_t allocations = astro::bench::allocationCount() - allocationsBefore;
  // A run of 2 ms per frame shows as 2,000 ns here; zero frames give 0 instead of a division by
  // zero.
  state.counters["ns_per_behaviour"] = frames ? ns / static_cast<double>(frames * kBehaviours) : 0.0;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  astro::log::setConsole(true);
}
BENCHMARK(BM_EngineFrame);

}  // namespace
