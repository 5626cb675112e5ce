// The games-service ids the screens use: the two achievements of the thanks screen and the star
// leaderboard both screens open. They come from the level flow's ConfiguracaoPlayGames; until
// that table is part of the build, the same ids are spelled out here.
#pragma once

#include <string>

#if __has_include("level/ConfiguracaoPlayGames.h")
#include "level/ConfiguracaoPlayGames.h"
namespace telas::ids {
inline const std::string& achievementFinish() { return ConfiguracaoPlayGames::achievementFinish; }
inline const std::string& achievementAllStars() { return ConfiguracaoPlayGames::achievementAllStars; }
inline const std::string& leaderboardStars() { return ConfiguracaoPlayGames::leaderboardStars; }
}  // namespace telas::ids
#else
namespace telas::ids {
inline const std::string& achievementFinish() {
  static const std::string id = "CgkI_astronauta_fim_de_jogo";
  return id;
}
inline const std::string& achievementAllStars() {
  static const std::string id = "CgkI_astronauta_todas_as_estrelas";
  return id;
}
inline const std::string& leaderboardStars() {
  static const std::string id = "CgkI_astronauta_ranking_estrelas";
  return id;
}
}  // namespace telas::ids
#endif
