// Tuning values that more than one part of the game relies on, each written once with its unit.
// The levels and their routes are built on them: change one only together with every level and
// route that depends on it.
#pragma once

namespace afinacao {

/// The camera's orthographic size at a level's start and the least it zooms to: half the
/// visible height, in world units (one tile is one unit).
inline constexpr float kTamanhoDaCamera = 5.5f;

/// The least width of a level's view, world units, at that size: a window taller than
/// 16 : 11 (a portrait phone, a 4 : 3 tablet) shows more height instead of less width.
inline constexpr float kLarguraMinimaDaVista = 16.0f;

}  // namespace afinacao
