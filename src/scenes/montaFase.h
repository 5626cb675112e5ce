// Builds a level scene from its Tiled map: the map's layers and objects, then the camera that
// follows the astronaut, the display and panels every level shares, and the transition overlay.
#pragma once

#include <filesystem>
#include <string>

#include "platform/content/LevelLoader.h"

/// Whether the map\'s "nivel", when it has one, is a level number (1 to the level count); false
/// after setting error.
bool nivelValido(const std::filesystem::path& mapa, std::string& erro);
/// The same for a map's header already read.
bool nivelValido(const astro::LevelInfo& lido, const std::filesystem::path& mapa, std::string& erro);
/// Hands the loader the game's map schema and every map class (once).
void registraClassesDaFase();
/// Readies the level ahead of its load: reads its map (kept for the load, which then reads no
/// file) and starts decoding the backdrop of its world and the characters' and objects'
/// atlases. Says nothing of a broken map, which the load itself reports.
void preparaFase(const std::filesystem::path& mapa);
/// Builds the level, from the map preparaFase read when the file has not changed since, or
/// reading it; on a fault leaves the scene empty and returns false with the error.
bool montaFase(astro::Scene& scene, const std::filesystem::path& mapa, std::string& erro);
/// The scene name of a level map: "Fase_" and its "nivel", or the file's stem without one.
std::string nomeDaCena(const std::filesystem::path& mapa);
