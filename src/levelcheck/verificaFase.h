// The level checker: the static rules a level map must keep (a closed box with a floor
// everywhere, jumps within the astronaut's reach, objects of known classes with valid
// properties, zones, stars, fair enemy placement, fire lines and lift clearance).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "levelcheck/Achado.h"
#include "levelcheck/PlanoDasFases.h"

/// What a map's first view holds: the solid cells of the window from 4 u behind the start to
/// 16 u ahead and from 8 u over the astronaut's feet to 4 u under them (20 x 12 cells).
struct Abertura {
  std::filesystem::path mapa;
  std::vector<std::uint8_t> celulas;  ///< empty when the map is not held to the opening rule
};
constexpr int kLarguraDaAbertura = 20, kAlturaDaAbertura = 12;

/// Checks one map. The plan gives the star count of maps named Fase_N.tmj (null: not checked).
/// A map that cannot be read gives one finding under the rule "map". With abertura, also fills
/// in the map's opening for opening-distinct.
std::vector<Achado> verificaFase(const std::filesystem::path& mapa, const PlanoDasFases* plano,
                                 Abertura* abertura = nullptr);

/// opening-distinct over several maps: a finding (with the index of the map in aberturas) for
/// each map whose opening shares more than half its cells with an earlier map's.
std::vector<std::pair<size_t, Achado>> aberturasParecidas(const std::vector<Abertura>& aberturas);

/// "MAP: WHERE: RULE: TEXT", the line the check-level command prints.
std::string linhaDoAchado(const std::filesystem::path& mapa, const Achado& achado);
