// Builds a level scene from its Tiled map: the map's layers and objects, then the camera that
// follows the astronaut, the display and panels every level shares, and the transition overlay.
#pragma once

#include <filesystem>
#include <string>

#include "platform/content/LevelLoader.h"

/// The last level's number: maps number their levels ("nivel") from 1 to this.
inline constexpr int kUltimaFase = 14;

/// Whether the map's "nivel", when it has one, is a level number; false after setting error.
bool nivelValido(const std::filesystem::path& mapa, std::string& erro);
/// Registers the map classes of the game's level objects with the loader (once).
void registraClassesDaFase();
/// Builds the level; on a fault leaves the scene empty and returns false with the error.
bool montaFase(astro::Scene& scene, const std::filesystem::path& mapa, std::string& erro);
/// The scene name of a level map: "Fase_" and its "nivel", or the file's stem without one.
std::string nomeDaCena(const std::filesystem::path& mapa);
