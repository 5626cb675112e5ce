// What the game's level maps say beyond Tiled's own, handed to the level loader: the map's
// properties, the layer properties the loader reads, and the ground's tag.
#pragma once

#include <string>

#include "common/afinacao.h"

namespace astro {
struct LevelInfo;
}

namespace esquema {
inline constexpr const char* kNivel = "nivel";            ///< map: the level's number (int)
inline constexpr const char* kCameraSize = "cameraSize";  ///< map: the camera's starting size (float above 0)
inline constexpr const char* kMundo = "mundo";            ///< map: the place's look (string, common/lugares.h)
inline constexpr const char* kLuzGlobal = "luzGlobal";    ///< map: the global light's intensity (float, 0 or more)
inline constexpr const char* kSolido = "solido";          ///< layer: the layer is ground (bool)
inline constexpr const char* kOrdem = "ordem";            ///< layer: its drawing order (int)
inline constexpr const char* kTag = "tag";                ///< layer: its objects' tag (string)
inline constexpr const char* kCamada = "camada";          ///< layer: its physics layer (string)
}  // namespace esquema

/// What a level map says of itself.
struct InfoDaFase {
  int nivel = 0;                                  ///< 0 when the map names no level
  float cameraSize = afinacao::kTamanhoDaCamera;  ///< half the visible height, world units
  std::string mundo;                              ///< the place's look ("lua_pouso", "gelo_nucleo", ...)
  float luzGlobal = 1.0f;                         ///< the global light's intensity (1: as drawn)
};

/// Gives the loader the schema above, with "chao" as the ground's tag.
void registraEsquemaDoMapa();
/// The map's own properties, once the loader has checked them.
InfoDaFase infoDaFase(const astro::LevelInfo& mapa);
