// The games-service ids of the game's twelve achievements and its star leaderboard, and the
// same ids under their snake-case names. The values are settings of the build.
#pragma once

#include <array>
#include <string>

class ConfiguracaoPlayGames {
 public:
  ConfiguracaoPlayGames() = delete;

  static inline const std::string achievementPassTheFirstLevel = "CgkI_astronauta_primeira_fase";
  static inline const std::string achievementPlantsInThePath = "CgkI_astronauta_plantas_no_caminho";
  static inline const std::string achievement50Stars = "CgkI_astronauta_50_estrelas";
  static inline const std::string achievement100Stars = "CgkI_astronauta_100_estrelas";
  static inline const std::string achievement1kStars = "CgkI_astronauta_1k_estrelas";
  static inline const std::string achievementTheCollector = "CgkI_astronauta_colecionador";
  static inline const std::string achievementMonsterUnter = "CgkI_astronauta_cacador_de_monstros";
  static inline const std::string achievementShooterAlien = "CgkI_astronauta_alien_atirador";
  static inline const std::string achievementHiddenPlace = "CgkI_astronauta_lugar_escondido";
  static inline const std::string achievementFlyMonster = "CgkI_astronauta_monstro_voador";
  static inline const std::string achievementFinish = "CgkI_astronauta_fim_de_jogo";
  static inline const std::string achievementAllStars = "CgkI_astronauta_todas_as_estrelas";
  static inline const std::string leaderboardStars = "CgkI_astronauta_ranking_estrelas";

  /// One achievement as the achievements screen lists it: its id and its translation keys.
  struct Conquista {
    const std::string* id;
    const char* chaveNome;
    const char* chaveDescricao;
  };
  /// The twelve achievements in the order of the fields above.
  static const std::array<Conquista, 12>& conquistas();
};

/// The snake-case names of seven of the ids (the games console's export); nothing reads them.
namespace GPGSIds {
inline const std::string& achievement_pass_the_first_level = ConfiguracaoPlayGames::achievementPassTheFirstLevel;
inline const std::string& achievement_plants_in_the_path = ConfiguracaoPlayGames::achievementPlantsInThePath;
inline const std::string& achievement_100_stars = ConfiguracaoPlayGames::achievement100Stars;
inline const std::string& achievement_1k_stars = ConfiguracaoPlayGames::achievement1kStars;
inline const std::string& achievement_the_collector = ConfiguracaoPlayGames::achievementTheCollector;
inline const std::string& achievement_underground_monster = ConfiguracaoPlayGames::achievementMonsterUnter;
inline const std::string& leaderboard_stars = ConfiguracaoPlayGames::leaderboardStars;
}  // namespace GPGSIds
