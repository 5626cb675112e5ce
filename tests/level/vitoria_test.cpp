// The victory: the saved records, the next level's unlock, the reports to the games service in
// their order, and the faults of saving that must neither loop nor lose a record.
#include <filesystem>
#include <fstream>

#include "cenaDeFase.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "platform/audio/AudioSource.h"
#include "progress/ArquivoProgresso.h"
#include "support/FileSizeLimit.h"

using cenaDeFase::FaseTest;
using P = ConfiguracaoPlayGames;

namespace {

// Copies the records by value, in stored order, so a list taken before a win can be compared with
// one taken after it. The order counts in those comparisons. A null list gives an empty vector,
// the same as a list without records.
std::vector<ProgressoFase> registros() {
  std::vector<ProgressoFase> out;
  if (auto lista = SaveLoad::Load()) {
    for (const auto& r : *lista) out.push_back(*r);
  }
  return out;
}

}  // namespace

TEST_F(FaseTest, aWinStopsTheMusicSavesTheResultShowsThePanelOnceAndUnlocksTheNextLevel) {
  // The level has 5 stars and 3 are taken, so the record {5, 1, 0, 1} becomes {5, 5, 3, 1}: the
  // second number is the level's star count and the third the stars taken. Level 6 gets the
  // starting record {6, 1, 0, 1}.
  opcoes.estrelas = 5;
  SaveLoad::SaveFase(ProgressoFase(5, 1, 0, 1));
  cenaManager& m = abre(5);
  m.incrementaEstrelas(3);
  vence();
  EXPECT_TRUE(mostrado("panelWin"));
  EXPECT_EQ(texto(m.estrelasPegasText), "3 / 5");
  EXPECT_FALSE(musicManager::mManager()->audioSources->isPlaying());
  EXPECT_EQ(m.gameObject().getComponent<astro::AudioSource>()->clip, m.somPassou);
  EXPECT_EQ(game.log().count("LIBERANDO PROXIMA FASE"), 1);
  EXPECT_EQ(registros(), (std::vector<ProgressoFase>{{5, 5, 3, 1}, {6, 1, 0, 1}}));
  // The manager keeps running behind the panel; a further second of frames shows that the win is
  // handled once, with one unlock and one score post.
  game.stepSeconds(1.0);
  EXPECT_EQ(game.log().count("LIBERANDO PROXIMA FASE"), 1) << "the victory ran again";
  EXPECT_EQ(game.log().count("GOOGLEPLAY ReportScore " + P::leaderboardStars), 1);
}

TEST_F(FaseTest, aSecondWinKeepsTheNextLevelsRecordAndStoresTheLatestResultEvenIfLower) {
  opcoes.estrelas = 7;
  SaveLoad::SaveFase(ProgressoFase(5, 7, 7, 1));
  SaveLoad::SaveFase(ProgressoFase(6, 9, 8, 1));  // level 6 won since
  cenaManager& m = abre(5);
  m.incrementaEstrelas(3);
  vence();
  EXPECT_EQ(game.log().count("PROXIMA FASE JA LIBERADA"), 1);
  EXPECT_EQ(game.log().count("LIBERANDO PROXIMA FASE"), 0);
  // Level 5 drops from 7 stars to 3, since the latest result replaces the old one. The replaced
  // record goes to the end of the list, so level 6 now comes first, with its own 9 and 8
  // untouched.
  EXPECT_EQ(registros(), (std::vector<ProgressoFase>{{6, 9, 8, 1}, {5, 7, 3, 1}}));
}

TEST_F(FaseTest, aMapWithoutALevelNumberWinsButWritesNoRecordAndLogsWhy) {
  SaveLoad::SaveFase(ProgressoFase(1, 5, 2, 1));
  const auto antes = registros();
  // The scene is registered by hand because abre opens numbered levels. The options are copied
  // inside the callback, so the fixture's own stay as they were.
  game.engine().registerScene("teste", [this](astro::Scene& s) {
    cenaDeFase::Opcoes o = opcoes;
    o.nivel = 0;     // as montaFase leaves it for a map without "nivel"
    o.estrelas = 0;  // every star taken: a level would report the collector
    cenaDeFase::monta(s, o);
  });
  game.engine().loadSceneNow("teste");
  game.stepFrames(1);
  vence();
  EXPECT_TRUE(mostrado("panelWin"));
  EXPECT_EQ(registros(), antes) << "no record for level 0, and no level 1 unlocked";
  EXPECT_EQ(game.log().count("NENHUM REGISTRO SALVO: A FASE TEM NIVEL 0, SO AS FASES 1 A 14 TEM REGISTRO"), 1);
  EXPECT_EQ(game.log().count("LIBERANDO PROXIMA FASE"), 0);
  // These frames give a late report the chance to show up before the service's calls are checked
  // to be empty.
  game.stepFrames(3);
  EXPECT_TRUE(servico.chamadas.empty()) << "nothing won to report: " << ::testing::PrintToString(servico.chamadas);
}

TEST_F(FaseTest, winningTheLastLevelUnlocksNothingAndLeadsToTheThanksScreen) {
  opcoes.estrelas = 2;
  SaveLoad::SaveFase(ProgressoFase(14, 1, 0, 1));
  cenaManager& m = abre(14);
  vence();
  // Both messages must be absent: level 14 has no next level, so the win neither unlocks one nor
  // finds one unlocked. No record for a level 15 appears and no error is logged.
  EXPECT_EQ(game.log().count("LIBERANDO PROXIMA FASE"), 0);
  EXPECT_EQ(game.log().count("PROXIMA FASE JA LIBERADA"), 0);
  EXPECT_EQ(registros(), (std::vector<ProgressoFase>{{14, 2, 0, 1}}));
  EXPECT_TRUE(game.log().texts(astro::LogLevel::Error).empty());
  m.proximoNivel();
  game.stepSeconds(0.65);
  EXPECT_EQ(game.scene().name(), "Thanks");
}

TEST_F(FaseTest, theStarTotalReportsAtMostTheHighestStarAchievement) {
  struct Caso {
    int total;
    const std::string* conquista;
  };
  // The totals sit on both sides of each threshold: 49 reports nothing, 50 and 99 the first
  // achievement, 100 to 999 the second and 1000 the third.
  const Caso casos[] = {{49, nullptr},
                        {50, &P::achievement50Stars},
                        {99, &P::achievement50Stars},
                        {100, &P::achievement100Stars},
                        {120, &P::achievement100Stars},
                        {999, &P::achievement100Stars},
                        {1000, &P::achievement1kStars}};
  const std::string estrelas[] = {P::achievement50Stars, P::achievement100Stars, P::achievement1kStars};
  opcoes.estrelas = 1;
  for (const Caso& c : casos) {
    // Both the list in memory and the file must go, or the stars of the previous case would add to
    // this total.
    SaveLoad::Reinicia();
    std::filesystem::remove(SaveLoad::Caminho());
    SaveLoad::SaveFase(ProgressoFase(3, 1, 0, 1));
    SaveLoad::SaveFase(ProgressoFase(1, 2000, c.total, 1));  // level 3 adds none: won with 0
    servico.chamadas.clear();
    abre(3);
    vence();
    // All three achievements are counted together, so a lower one reported beside the right one
    // fails the test: with 120 stars the 50-star achievement must not be sent too.
    int relatadas = 0;
    for (const std::string& id : estrelas) {
      relatadas += static_cast<int>(
          std::count(servico.chamadas.begin(), servico.chamadas.end(), "reportProgress " + id + " 100"));
    }
    EXPECT_EQ(relatadas, c.conquista ? 1 : 0) << c.total;
    if (c.conquista) {
      EXPECT_EQ(std::count(servico.chamadas.begin(), servico.chamadas.end(), "reportProgress " + *c.conquista + " 100"),
                1)
          << c.total;
    }
    // The score is posted for every total, including 49, which earns no achievement.
    EXPECT_EQ(std::count(servico.chamadas.begin(), servico.chamadas.end(),
                         "postScore " + P::leaderboardStars + " " + std::to_string(c.total)),
              1)
        << c.total;
  }
}

TEST_F(FaseTest, winningLevelOneWithAllItsStarsReportsInOrder) {
  opcoes.estrelas = 2;
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  // Level 4's 58 stars and the 2 taken here make 60: the score posted, and enough for the 50-star
  // achievement. Taking 2 of 2 earns the collector, and level 1 the first-level achievement, in
  // that order after the sign-in.
  SaveLoad::SaveFase(ProgressoFase(4, 60, 58, 1));
  cenaManager& m = abre(1);
  m.incrementaEstrelas(2);
  vence();
  EXPECT_EQ(servico.chamadas, (std::vector<std::string>{"authenticate", "postScore " + P::leaderboardStars + " 60",
                                                        "reportProgress " + P::achievement50Stars + " 100",
                                                        "reportProgress " + P::achievementTheCollector + " 100",
                                                        "reportProgress " + P::achievementPassTheFirstLevel + " 100"}));
  std::vector<std::string> linhas;
  for (const auto& l : game.log().texts(astro::LogLevel::Info)) {
    // rfind with position 0 matches only at the start of the line. The progress lines don't name
    // their achievement, so the log shows just their number and order, and the service's calls
    // show which ones were sent.
    if (l.rfind("GOOGLEPLAY", 0) == 0) linhas.push_back(l);
  }
  EXPECT_EQ(linhas,
            (std::vector<std::string>{"GOOGLEPLAY ReportScore " + P::leaderboardStars, "GOOGLEPLAY ReportProgress",
                                      "GOOGLEPLAY ReportProgress", "GOOGLEPLAY ReportProgress"}));
}

TEST_F(FaseTest, aLevelWithoutStarsWonReportsTheCollector) {
  // Zero stars taken out of zero counts as having them all.
  opcoes.estrelas = 0;
  SaveLoad::SaveFase(ProgressoFase(2, 1, 0, 1));
  abre(2);
  vence();
  EXPECT_EQ(std::count(servico.chamadas.begin(), servico.chamadas.end(),
                       "reportProgress " + P::achievementTheCollector + " 100"),
            1);
}

TEST_F(FaseTest, notSignedInAWinReportsAndLogsNothingOfTheGamesService) {
  // The setting is turned off before the level opens, so the sign-in is never tried: even
  // "authenticate" is missing from the calls. The log is searched at every level, not just among
  // the errors.
  astro::Settings::instance().setInt("play_games", 0);
  opcoes.estrelas = 1;
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  cenaManager& m = abre(1);
  m.incrementaEstrelas(1);
  vence();
  game.stepFrames(2);
  EXPECT_TRUE(servico.chamadas.empty());
  for (const auto& l : game.log().lines()) EXPECT_NE(l.text.rfind("GOOGLEPLAY", 0), 0u) << l.text;
}

TEST_F(FaseTest, aFailedScorePostAndAFailedSignInAreTheOnlyGamesServiceLines) {
  SaveLoad::SaveFase(ProgressoFase(2, 1, 0, 1));
  // The service refuses the score in the first run and the sign-in in the second. The log keeps
  // both runs, so a count still at 1 at the end means the failed sign-in added no failure line.
  servico.posta = false;
  abre(2);
  vence();
  EXPECT_EQ(game.log().count("GOOGLEPLAY ReportScore failure  True"), 1);
  servico.entra = false;
  servico.chamadas.clear();
  abre(2);
  vence();
  EXPECT_EQ(servico.chamadas.front(), "authenticate");
  EXPECT_EQ(std::count(servico.chamadas.begin(), servico.chamadas.end(), "postScore " + P::leaderboardStars + " 0"), 0);
  EXPECT_EQ(game.log().count("GOOGLEPLAY ReportScore failure  True"), 1);
}

TEST_F(FaseTest, anObjectsAchievementIsReportedOnTheManagerEveryTime) {
  cenaManager& m = abre(1);
  // The same achievement is sent twice on purpose: the manager does not remember what it has
  // reported. No win is needed, and the calls hold no "authenticate", so this path does not sign
  // in first.
  m.desbloqueiaConquistaCena(P::achievementMonsterUnter);
  m.desbloqueiaConquistaCena(P::achievementMonsterUnter);
  EXPECT_EQ(servico.chamadas, (std::vector<std::string>(2, "reportProgress " + P::achievementMonsterUnter + " 100")));
  EXPECT_EQ(game.log().count("GOOGLEPLAY ReportProgress"), 2);
}

TEST_F(FaseTest, anUnwritableProgressFileFailsTheSaveOnceAndTheWinGoesOnWithoutLooping) {
  SaveLoad::SaveFase(ProgressoFase(5, 1, 0, 1));
  cenaManager& m = abre(5);
  // A folder in the file's place: every write of the file fails.
  std::filesystem::remove(SaveLoad::Caminho());
  // The folder has something in it, so it can be neither opened as a file nor replaced by one.
  std::filesystem::create_directories(SaveLoad::Caminho() + "/ocupado");
  vence();
  // Half a second of frames would let a save that is retried every frame log its error many times.
  game.stepSeconds(0.5);
  int salvar = 0, proxima = 0;
  for (const auto& l : game.log().texts(astro::LogLevel::Error)) {
    // Only the start of each message is compared, because the reason that follows depends on the
    // failure. One error comes from saving this level and one from the next level's unlock.
    salvar += l.rfind("ERRO AO SALVAR FASE ", 0) == 0;
    proxima += l.rfind(" ERRO LOAD PROXIMA: ", 0) == 0;
  }
  EXPECT_EQ(salvar, 1);
  EXPECT_EQ(proxima, 1);
  EXPECT_TRUE(mostrado("panelWin"));
  EXPECT_TRUE(m.venceu());
}

TEST_F(FaseTest, anUnreadableProgressFileAtStartNeverLetsTheWinOverwriteTheNextLevel) {
  SaveLoad::SaveFase(ProgressoFase(6, 9, 8, 1));
  {
    // The stream is closed at the end of this block, so the bad bytes are on disk before the level
    // opens and reads them.
    std::ofstream lixo(SaveLoad::Caminho(), std::ios::binary | std::ios::trunc);
    lixo << "not a progress file";
  }
  cenaManager& m = abre(5);
  EXPECT_EQ(m.fasesSalvas, nullptr);
  int inicio = 0;
  for (const auto& l : game.log().texts(astro::LogLevel::Error)) inicio += l.rfind("ERRO AO INICIAR FASE ", 0) == 0;
  EXPECT_EQ(inicio, 1);
  // With no list loaded the win still shows its panel, but the unlock stops with one error instead
  // of starting a fresh record for level 6 over the one with 9 and 8. Nothing is reported either,
  // since no star total can be known.
  vence();
  EXPECT_TRUE(mostrado("panelWin"));
  int proxima = 0;
  for (const auto& l : game.log().texts(astro::LogLevel::Error)) proxima += l.rfind(" ERRO LOAD PROXIMA: ", 0) == 0;
  EXPECT_EQ(proxima, 1);
  EXPECT_EQ(game.log().count("LIBERANDO PROXIMA FASE"), 0);
  EXPECT_TRUE(servico.chamadas.empty());
}

namespace {
// Reads in binary, so two results can be compared byte for byte. A file that can't be opened gives
// an empty string.
std::string bytesDe(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

// A win on a full disk: the old file stays whole, the victory panel says in the player's language
// that the result was not saved and why, and the win waits in memory for the next save.
TEST_F(FaseTest, aWinOnAFullDiskIsToldOnThePanelKeptInMemoryAndWrittenByTheNextSave) {
  opcoes.estrelas = 5;
  SaveLoad::SaveFase(ProgressoFase(5, 1, 0, 1));
  // The file is read before the level opens, as the reference for the check that the failed save
  // left it whole.
  const std::string antes = bytesDe(SaveLoad::Caminho());
  cenaManager& m = abre(5);
  m.incrementaEstrelas(3);
  EXPECT_FALSE(mostrado("tAvisoSave"));
  {
    // The limit holds only inside this block. It must end before the next level's win, whose save
    // is expected to succeed.
    const astro::test::FileSizeLimit disco(64);
    vence();
  }
  EXPECT_EQ(bytesDe(SaveLoad::Caminho()), antes);
  EXPECT_TRUE(mostrado("panelWin"));
  ASSERT_TRUE(mostrado("tAvisoSave"));
  Kovani::I18n& i18n = Kovani::I18n::instance();
  // The expected text is built from the same two keys as the warning: the reason, translated
  // first, fills the {0} of the sentence.
  const std::string aviso = i18n.translate("AVISO_VITORIA_NAO_SALVA{0}", {i18n.translate("SAVE_DISCO_CHEIO", {})});
  EXPECT_EQ(texto(m.tAvisoSave), aviso);
  EXPECT_NE(aviso, "AVISO_VITORIA_NAO_SALVA{0}") << "the key is in the table";
  EXPECT_EQ(game.log().count("LIBERANDO PROXIMA FASE"), 0);

  // The level of the next run reads the old file and still finds the win; its own save, on a
  // freed disk, writes both.
  m.proximoNivel();
  game.stepSeconds(0.7);
  ASSERT_EQ(game.scene().name(), "Fase_6");
  // The file still holds only {5, 1, 0, 1}, so level 6's record and level 5's 3 stars can come
  // only from the win kept in memory.
  EXPECT_NE(manager().fasesSalvas->procura(6), nullptr);
  EXPECT_EQ(*manager().fasesSalvas->procura(5), ProgressoFase(5, 5, 3, 1));
  EXPECT_FALSE(mostrado("tAvisoSave"));
  vence();
  EXPECT_FALSE(mostrado("tAvisoSave"));
  // The list in memory is dropped so that the records below are read from the file. Level 6 has 5
  // stars and none was taken, hence {6, 5, 0, 1}, and its win unlocks level 7.
  SaveLoad::Reinicia();
  EXPECT_EQ(registros(), (std::vector<ProgressoFase>{{5, 5, 3, 1}, {6, 5, 0, 1}, {7, 1, 0, 1}}));
}

// Another copy of the game wins level 2 while this copy plays level 1: both wins and both
// unlocks stay.
TEST_F(FaseTest, anotherCopysWinDuringThisLevelIsKeptByThisLevelsSave) {
  opcoes.estrelas = 4;
  SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1));
  SaveLoad::SaveFase(ProgressoFase(2, 1, 0, 1));
  cenaManager& m = abre(1);
  ListaProgresso outra;
  for (const ProgressoFase& p : std::vector<ProgressoFase>{{1, 1, 0, 1}, {2, 8, 8, 1}, {3, 1, 0, 1}}) {
    outra.adiciona(std::make_shared<ProgressoFase>(p));
  }
  // The list is written straight to the file, past SaveLoad and after this level has opened, so
  // the list this level loaded still has level 2 without a win. A save that wrote only that list
  // would lose level 2's 8 stars and level 3's unlock.
  gravaArquivoProgresso(SaveLoad::Caminho(), outra);
  m.incrementaEstrelas(4);
  vence();
  EXPECT_EQ(game.log().count("PROXIMA FASE JA LIBERADA"), 1);
  // Level 1's record is replaced and goes to the end, after the two records taken from the file.
  // The total is 8 + 0 + 4 = 12.
  EXPECT_EQ(registros(), (std::vector<ProgressoFase>{{2, 8, 8, 1}, {3, 1, 0, 1}, {1, 4, 4, 1}}));
  EXPECT_EQ(SaveLoad::SomaEstrelasPegas(), 12) << "the star total posted counts the other copy's win";
}
