// The level checker: the static rules a level map must keep (a closed box with a floor
// everywhere, jumps within the astronaut's reach, objects of known classes with valid
// properties, zones, stars, fair enemy placement, fire lines and lift clearance).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "levelcheck/Achado.h"
#include "levelcheck/PlanoDasFases.h"

/// Checks one map. The plan gives the star count of maps named Fase_N.tmj (null: not checked).
/// A map that cannot be read gives one finding under the rule "map".
std::vector<Achado> verificaFase(const std::filesystem::path& mapa, const PlanoDasFases* plano);

/// "MAP: WHERE: RULE: TEXT", the line the check-level command prints.
std::string linhaDoAchado(const std::filesystem::path& mapa, const Achado& achado);
