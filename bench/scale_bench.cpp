// Scaling a window-sized backdrop layer into the software renderer's copy, as a level's first
// frame does for each layer: the far stars (2048 x 1024, opaque, bilinear) to 2327 x 1164, and a
// soft layer with clear parts (nearest, at half the shown size) to 1164 x 582.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/detail/ScaledPicture.h"

using namespace astro::detail;

namespace {

std::vector<std::uint32_t> picture(int w, int h, bool opaque) {
  std::vector<std::uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  std::mt19937 rng(3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t alpha = opaque ? 255u : (y < h / 3 ? 0u : y < h / 2 ? rng() % 256 : 255u);
      px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          (alpha << 24) | (rng() & 0x3F3F7Fu);
    }
  }
  return px;
}

void BM_ScaleBackdropLayer(benchmark::State& state) {
  const bool stars = state.range(0) == 0;
  const int w = stars ? 2048 : 1024, h = stars ? 1024 : 512;
  const auto px = picture(w, h, stars);
  SourcePixels from{reinterpret_cast<const std::uint8_t*>(px.data()), w * 4, w, h};
  const float rect[4] = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  for (auto _ : state) {
    auto copy = stars ? ScaledPicture::make(from, rect, 2327, 1164, true, false, false)
                      : ScaledPicture::make(from, rect, 1164, 582, false, false, false);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_ScaleBackdropLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
