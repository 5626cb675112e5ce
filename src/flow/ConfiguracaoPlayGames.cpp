// The achievements in screen order with the keys of their names and descriptions.
#include "flow/ConfiguracaoPlayGames.h"

#include "i18n/I18n.h"

// Supplies one fixed table that links each achievement to its texts. Every entry holds the address
// of an achievement variable, followed by the translation keys of its name and its description,
// not the translated texts themselves. Callers get a reference to the shared table, which is built
// on the first call and lasts until the program ends.
const std::array<ConfiguracaoPlayGames::Conquista, 12>& ConfiguracaoPlayGames::conquistas() {
  // The order of the entries is the order on screen, so moving one moves its row. The size is part
  // of the return type: a thirteenth entry does not compile until the 12 is raised here and in the
  // declaration, while a missing one would leave an empty entry at the end.
  static const std::array<Conquista, 12> lista{{
      {&achievementPassTheFirstLevel, Kovani::chave("CONQUISTA_PRIMEIRA_FASE_NOME"),
       Kovani::chave("CONQUISTA_PRIMEIRA_FASE_DESCRICAO")},
      {&achievementPlantsInThePath, Kovani::chave("CONQUISTA_PLANTAS_NO_CAMINHO_NOME"),
       Kovani::chave("CONQUISTA_PLANTAS_NO_CAMINHO_DESCRICAO")},
      {&achievement50Stars, Kovani::chave("CONQUISTA_50_ESTRELAS_NOME"),
       Kovani::chave("CONQUISTA_50_ESTRELAS_DESCRICAO")},
      {&achievement100Stars, Kovani::chave("CONQUISTA_100_ESTRELAS_NOME"),
       Kovani::chave("CONQUISTA_100_ESTRELAS_DESCRICAO")},
      {&achievement1kStars, Kovani::chave("CONQUISTA_1K_ESTRELAS_NOME"),
       Kovani::chave("CONQUISTA_1K_ESTRELAS_DESCRICAO")},
      {&achievementTheCollector, Kovani::chave("CONQUISTA_COLECIONADOR_NOME"),
       Kovani::chave("CONQUISTA_COLECIONADOR_DESCRICAO")},
      {&achievementMonsterUnter, Kovani::chave("CONQUISTA_CACADOR_DE_MONSTROS_NOME"),
       Kovani::chave("CONQUISTA_CACADOR_DE_MONSTROS_DESCRICAO")},
      {&achievementShooterAlien, Kovani::chave("CONQUISTA_ALIEN_ATIRADOR_NOME"),
       Kovani::chave("CONQUISTA_ALIEN_ATIRADOR_DESCRICAO")},
      {&achievementHiddenPlace, Kovani::chave("CONQUISTA_LUGAR_ESCONDIDO_NOME"),
       Kovani::chave("CONQUISTA_LUGAR_ESCONDIDO_DESCRICAO")},
      {&achievementFlyMonster, Kovani::chave("CONQUISTA_MONSTRO_VOADOR_NOME"),
       Kovani::chave("CONQUISTA_MONSTRO_VOADOR_DESCRICAO")},
      {&achievementFinish, Kovani::chave("CONQUISTA_FIM_DE_JOGO_NOME"),
       Kovani::chave("CONQUISTA_FIM_DE_JOGO_DESCRICAO")},
      {&achievementAllStars, Kovani::chave("CONQUISTA_TODAS_AS_ESTRELAS_NOME"),
       Kovani::chave("CONQUISTA_TODAS_AS_ESTRELAS_DESCRICAO")},
  }};
  return lista;
}
