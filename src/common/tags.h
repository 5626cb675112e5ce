// The tags objects are found and tested by, each written once. A tag is content: levels, routes
// and saved scenes rely on these exact strings.
#pragma once

namespace tags {

inline constexpr const char* kPlayer = "Player";                        ///< the astronaut
inline constexpr const char* kCenaMagager = "cenaMagager";              ///< the level manager's object (sic)
inline constexpr const char* kStar = "star";                            ///< each star
inline constexpr const char* kStarUi = "starUi";                        ///< the display's star icon
inline constexpr const char* kBala = "bala";                            ///< each player bullet
inline constexpr const char* kBalaInimigo = "balaInimigo";              ///< each fireball
inline constexpr const char* kInimigo = "inimigo";                      ///< every monster
inline constexpr const char* kChao = "chao";                            ///< the ground
inline constexpr const char* kPlataforma = "plataforma";                ///< platforms that carry the astronaut
inline constexpr const char* kPulaPlanta = "pulaPlanta";                ///< the jump plant
inline constexpr const char* kPlantaComEstrelas = "plantaComEstrelas";  ///< the star plant
inline constexpr const char* kPortal = "portal";                        ///< the exit portal
inline constexpr const char* kSalaSecreta = "salaSecreta";              ///< the covering layer of a secret room
inline constexpr const char* kMainCamera = "MainCamera";                ///< the camera's trigger area

}  // namespace tags
