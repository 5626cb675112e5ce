// Benchmarks of the progress file with the fourteen records a finished game holds: serialising
// and parsing alone, and a whole SaveFase + Load with the flush to disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Log.h"
#include "platform/services/DataFolder.h"
#include "progress/ProgressoEscritor.h"
#include "progress/ProgressoLeitor.h"
#include "progress/SaveLoad.h"

namespace {

// Three benchmarks share the same made-up records, in which level 3, for example, is built from
// the values 3, 8, 3 and 1. Encoding and decoding work purely in memory. The disk benchmark points
// the data folder at a temporary one, fills it, times a save followed by a load, and then cleans
// up.
ListaProgresso catorzeFases() {
  ListaProgresso l;
  for (int fase = 1; fase <= 14; ++fase) l.adiciona(std::make_shared<ProgressoFase>(fase, 5 + fase, fase, 1));
  return l;
}

void BM_ProgressEncode(benchmark::State& state) {
  const ListaProgresso l = catorzeFases();
  for (auto _ : state) benchmark::DoNotOptimize(codificaProgresso(l));
}
BENCHMARK(BM_ProgressEncode);

void BM_ProgressDecode(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = codificaProgresso(catorzeFases());
  const std::string nome = "fases.gd";
  for (auto _ : state) benchmark::DoNotOptimize(decodificaProgresso(bytes, nome));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ProgressDecode);

void BM_SaveFaseToDisk(benchmark::State& state) {
  // The process id in the name keeps two runs at the same time out of each other's files.
  const std::filesystem::path pasta =
      std::filesystem::temp_directory_path() / ("astro-bench-progresso-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pasta);
  astro::setDataFolder(pasta.string());
  SaveLoad::Reinicia();
  for (int fase = 1; fase <= 14; ++fase) SaveLoad::SaveFase(ProgressoFase(fase, 5 + fase, fase, 1));
  int fase = 0;
  for (auto _ : state) {
    // Cycles through 1 to 14: 0 gives 1, 13 gives 14, and 14 wraps to 1.
    fase = fase % 14 + 1;
    SaveLoad::SaveFase(ProgressoFase(fase, 5 + fase, fase, 1));
    benchmark::DoNotOptimize(SaveLoad::Load());
  }
  // The reset comes before the data folder changes, so it acts on the benchmark's records.
  SaveLoad::Reinicia();
  astro::setDataFolder("");
  std::filesystem::remove_all(pasta);
}
BENCHMARK(BM_SaveFaseToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
