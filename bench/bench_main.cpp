// astronauta_bench: the engine's and the game's benchmarks.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
