// The games-service ids the screens use: the two achievements of the thanks screen and the star
// leaderboard both screens open, from the level flow's ConfiguracaoPlayGames.
#pragma once

#include <string>

#include "flow/ConfiguracaoPlayGames.h"

namespace telas::ids {
inline const std::string& achievementFinish() {
  return ConfiguracaoPlayGames::achievementFinish;
}
inline const std::string& achievementAllStars() {
  return ConfiguracaoPlayGames::achievementAllStars;
}
inline const std::string& leaderboardStars() {
  return ConfiguracaoPlayGames::leaderboardStars;
}
}  // namespace telas::ids
