// The thanks screen: its texts, the dance, the two achievements by share of stars and by the
// games-service flag, an unreadable progress file, and the way back.
#include "screens/agradecimentos.h"

#include "platform/animation/Animator.h"
#include "telasDeTeste.h"

namespace {

using telas::teste::TelaTest;

// Each test opens the Thanks screen through the base fixture and reads it back by tela(), which
// looks the screen up again on each call, so it follows a scene that has been loaded anew.
// conquistas() asks the games service itself, so a report can be checked both in the log and by
// what it left unlocked.
class agradecimentosTest : public TelaTest {
 protected:
  agradecimentos& tela() { return *game.scene().findObjectOfType<agradecimentos>(); }
  /// Ids of the achievements the games service holds as unlocked.
  std::vector<std::string> conquistas() {
    std::vector<std::string> ids;
    for (const auto& a : astro::LocalGamesService::instance().achievements()) {
      if (a.unlocked) ids.push_back(a.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(agradecimentosTest, theShareOfStarsAndTheGamesServiceFlagDecideWhatIsReported) {
  struct Caso {
    std::initializer_list<ProgressoFase> fases;
    int playGames;
    int percentual;
    // Reports expected, which is also the number of achievements left unlocked: one below 100%,
    // two at 100%, none while play_games is 0.
    size_t relatos;
  };
  // 30 stars of which 20 were taken: 66%; all of them: 100%.
  for (const Caso& c :
       {Caso{{{1, 10, 10, 1}, {2, 12, 6, 1}, {3, 8, 4, 1}}, 1, 66, 1},
        Caso{{{1, 10, 10, 1}, {2, 20, 20, 1}}, 1, 100, 2}, Caso{{{1, 10, 10, 1}, {2, 20, 20, 1}}, 0, 100, 0},
        Caso{{{1, 10, 10, 1}, {2, 12, 6, 1}, {3, 8, 4, 1}}, 0, 66, 0}}) {
    SCOPED_TRACE(testing::Message() << c.percentual << "% play_games " << c.playGames);
    // Achievements unlocked by the case before must not be counted in this one.
    std::filesystem::remove(game.dataDir() / "games.json");
    gravaFases(c.fases);
    ajustes().setInt("play_games", c.playGames);
    game.log().clear();
    abre("Thanks");
    EXPECT_EQ(tela().percentual(), c.percentual);
    EXPECT_EQ(texto("tTotalEstrelas"),
              Kovani::I18n::instance().translate("AGRADECIMENTOS_ESTRELAS{0}", {c.percentual}));
    // The comparison above would also hold if the translation dropped its argument, so the number
    // itself is looked for.
    EXPECT_NE(texto("tTotalEstrelas").find(std::to_string(c.percentual) + "%"), std::string::npos);
    EXPECT_EQ(texto("tAgradecimentos"), Kovani::I18n::instance().translate("AGRADECIMENTOS_TEXTO", {}));
    EXPECT_TRUE(tela().astrounauta->getBool("dance"));
    EXPECT_TRUE(tela().astrounauta->isInState("danca"));
    EXPECT_EQ(game.log().count("GOOGLEPLAY ReportProgress"), static_cast<int>(c.relatos));
    EXPECT_EQ(conquistas().size(), c.relatos);
  }
}

TEST_F(agradecimentosTest, anUnreadableFileIsLoggedCountsNothingAndIsLeftAsItIs) {
  gravaArquivoTruncado();
  const std::string bytes = conteudo(arquivoDeFases());
  // With the flag on, a share of 0% must still give the one report that does not depend on stars.
  ajustes().setInt("play_games", 1);
  abre("Thanks");
  EXPECT_EQ(tela().percentual(), 0);
  auto erros = game.log().texts(astro::LogLevel::Error);
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].rfind("ERRO LOAD PROGRESSO ", 0), 0u) << erros[0];
  EXPECT_EQ(conteudo(arquivoDeFases()), bytes);
  EXPECT_EQ(game.log().count("GOOGLEPLAY ReportProgress"), 1) << "finishing the game is still reported";
}

TEST_F(agradecimentosTest, escapeAndTheHomeButtonReturnToTheMainMenuAfterTheTransition) {
  abre("Thanks");
  game.key("Escape");
  // The two steps bracket the transition: the scene is still Thanks at 0.55 s and has changed by
  // 0.65 s.
  game.stepSeconds(0.55);
  EXPECT_EQ(game.scene().name(), "Thanks");
  game.stepSeconds(0.1);
  EXPECT_EQ(game.scene().name(), "MainMenu");

  abre("Thanks");
  ASSERT_TRUE(clica("voltar"));
  game.stepSeconds(0.65);
  EXPECT_EQ(game.scene().name(), "MainMenu");
}

}  // namespace
