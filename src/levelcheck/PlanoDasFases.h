// The plan of every level (levels/plano.json): stars, helmets, par time and difficulty. The level
// checker and the route runner read the same file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

struct PlanoDaFase {
  int nivel = 0;
  int estrelas = 0;   ///< stars in the map, every one counted by the display
  int capacetes = 0;  ///< helmets: a full run ends with 3 + this many lives
  double par = 0;     ///< seconds a competent full-star run needs at most
  int dificuldade = 1;
  /// The least height range the level's route must climb and drop (highest minus lowest y of its
  /// trace), world units. A level with one is held to every rule of its place (star-reachable,
  /// split-path, ...); 0 leaves a map that predates those rules to the older ones.
  double alturaMin = 0;
  /// The class of the element the level introduces, whose first instance must be met safely
  /// (intro-safe); empty when it brings none of those.
  std::string introduz;
};

/// The plan's rows by level number.
using PlanoDasFases = std::map<int, PlanoDaFase>;

/// Reads the plan; nothing, with error naming the file and the fault, for a bad file.
std::optional<PlanoDasFases> lePlanoDasFases(const std::filesystem::path& arquivo, std::string& erro);

/// The level number of a map named "Fase_N.tmj", or 0.
int nivelDoNome(const std::filesystem::path& mapa);
