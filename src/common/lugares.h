// The places a level map's "mundo" names: each picks its tileset, its top tiles and its backdrop.
// Fourteen places, two per world, and the six worlds' own names from before the places.
#pragma once

#include <span>
#include <string>
#include <string_view>

/// One place of the game.
struct Lugar {
  std::string_view nome;   ///< the map's "mundo" value, e.g. "lua_pouso"
  std::string_view mundo;  ///< its world: the nebula and the base rock ("lua", ..., "nave")
  float luz;               ///< the light the place is drawn for, the map's usual "luzGlobal"
  bool meio;               ///< has a middle backdrop layer ("fundo/meio_<nome>")

  /// The tileset its maps draw from: levels/tilesets/<tileset>.tsj over atlas sprites/<tileset>.
  std::string tileset() const { return "tiles_" + std::string(nome); }
  /// Its backdrop layers' atlases, from the farthest: far stars, nebula, planets, horizon, middle.
  std::string nebulosa() const { return "fundo_nebulosa_" + std::string(mundo); }
  std::string planetas() const { return "fundo_planetas_" + std::string(nome); }
  std::string horizonte() const { return "fundo_horizonte_" + std::string(nome); }
  std::string meioDoFundo() const { return "fundo_meio_" + std::string(nome); }
};

/// Every place, the fourteen first (in the order of the levels), then the six worlds' names.
std::span<const Lugar> lugares();
/// The place a "mundo" value names, or nullptr.
const Lugar* lugarDoMundo(std::string_view mundo);
/// The place for a map that names none: the Moon.
const Lugar& lugarPadrao();
/// "lua_pouso, lua_crateras, ..., estacao", for error messages.
std::string nomesDosLugares();
