// Argument handling and output of the check-level command.
#include "levelcheck/checkLevelCommand.h"

#include "levelcheck/verificaFase.h"
#include "platform/content/Assets.h"

// Runs in three passes over the maps: check each one alone, compare their openings, then print.
// Printing waits until last because the comparison can still add a finding to a map that passed
// alone.
int checkLevelCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 2) {
    err << "usage: astronauta check-level FILE.tmj...\n";
    return 2;
  }
  std::string erro;
  const auto plano = lePlanoDasFases(astro::levelPath("plano.json"), erro);
  if (!plano) {
    err << "astronauta: " << erro << "\n";
    return 2;
  }
  std::vector<std::vector<Achado>> achados;
  std::vector<Abertura> aberturas;
  for (int i = 1; i < argc; ++i) {
    // Both vectors gain one entry per map, in argument order, so argv[i] owns index i - 1 in each;
    // the comparison and the printing below rely on that.
    aberturas.emplace_back();
    achados.push_back(verificaFase(argv[i], &*plano, &aberturas.back()));
  }
  // No two maps open alike: each is compared with the ones before it.
  for (auto& [i, achado] : aberturasParecidas(aberturas)) achados[i].push_back(achado);
  int comAchados = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path mapa(argv[i]);
    for (const Achado& a : achados[static_cast<size_t>(i - 1)]) out << linhaDoAchado(mapa, a) << "\n";
    if (achados[static_cast<size_t>(i - 1)].empty()) {
      out << mapa.string() << ": passes\n";
    } else {
      ++comAchados;
    }
  }
  if (comAchados) err << comAchados << " of " << argc - 1 << " maps break the level rules\n";
  return comAchados ? 1 : 0;
}
