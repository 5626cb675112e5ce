// The best-times file: only better times replace a level's best; a broken file is kept aside.
#include "progress/RecordesDeTempo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/GameFixture.h"

TEST(RecordesDeTempo, keepsTheBestTimeOfEachLevelAcrossReads) {
  astro::test::TestGame game;
  EXPECT_FALSE(RecordesDeTempo::Melhor(1).has_value());
  EXPECT_TRUE(RecordesDeTempo::Registra(1, 63.25));
  EXPECT_FALSE(RecordesDeTempo::Registra(1, 70.0));
  // A tie is no record: the time must be strictly below the 63.25 already kept.
  EXPECT_FALSE(RecordesDeTempo::Registra(1, 63.25));
  EXPECT_TRUE(RecordesDeTempo::Registra(4, 12.5));
  EXPECT_TRUE(RecordesDeTempo::Registra(1, 59.0));
  auto tempos = RecordesDeTempo::Le();
  EXPECT_EQ(tempos, (std::map<int, double>{{1, 59.0}, {4, 12.5}}));
  // Level 2 has no time yet, so each refusal comes from the value itself and not from a better
  // earlier one.
  for (double ruim : {0.0, -1.0, std::nan(""), 1e9}) EXPECT_FALSE(RecordesDeTempo::Registra(2, ruim)) << ruim;
  // Level numbers start at 1, which is also why the key "0" counts as broken in the next test.
  EXPECT_FALSE(RecordesDeTempo::Registra(0, 10.0));
  EXPECT_TRUE(game.log().texts(astro::LogLevel::Error).empty());
}

TEST(RecordesDeTempo, aBrokenFileIsMovedAsideWithOneLineAndTheNextBestStartsAFreshOne) {
  // Each text fails at a different depth: the syntax, the outer type, the version, the type of
  // "fases", a key that is no number, level 0, a time given as text, and a negative time.
  const char* quebrados[] = {
      "not json",
      "[1, 2]",
      R"({"versao": 2, "fases": {}})",
      R"({"versao": 1, "fases": []})",
      R"({"versao": 1, "fases": {"x": 3.0}})",
      R"({"versao": 1, "fases": {"0": 3.0}})",
      R"({"versao": 1, "fases": {"1": "3"}})",
      R"({"versao": 1, "fases": {"1": -3}})",
  };
  for (const char* texto : quebrados) {
    astro::test::TestGame game;
    std::ofstream(RecordesDeTempo::Caminho()) << texto;
    // Reading alone moves the file aside. Registra below then finds the place free and starts a
    // new file.
    EXPECT_TRUE(RecordesDeTempo::Le().empty()) << texto;
    EXPECT_EQ(game.log().texts(astro::LogLevel::Error).size(), 1u) << texto;
    const auto guardado = RecordesDeTempo::Caminho().string() + ".ilegivel-1";
    std::ifstream in(guardado);
    std::string conteudo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(conteudo, texto);
    EXPECT_TRUE(RecordesDeTempo::Registra(1, 5.0)) << texto;
    EXPECT_EQ(RecordesDeTempo::Melhor(1), 5.0);
  }
}

TEST(RecordesDeTempo, anOversizedFileIsRefusedBeforeItIsRead) {
  astro::test::TestGame game;
  // That is 71,680 blanks and two more bytes. Leading blanks are legal JSON, so the "more than" in
  // the message is what shows that the size was the reason.
  std::ofstream(RecordesDeTempo::Caminho()) << std::string(70 * 1024, ' ') << "{}";
  EXPECT_TRUE(RecordesDeTempo::Le().empty());
  ASSERT_EQ(game.log().texts(astro::LogLevel::Error).size(), 1u);
  EXPECT_NE(game.log().texts(astro::LogLevel::Error)[0].find("more than"), std::string::npos);
}

TEST(RecordesDeTempo, timesReadAsMinutesSecondsAndHundredths) {
  EXPECT_EQ(RecordesDeTempo::Formata(0.0), "0:00.00");
  EXPECT_EQ(RecordesDeTempo::Formata(5.004), "0:05.00");
  EXPECT_EQ(RecordesDeTempo::Formata(63.256), "1:03.26");
  // Rounding to hundredths comes before the split into minutes: 3599.999 becomes 3600.00, hence
  // 60:00.00 and not 59:60.00. Minutes run past 59, as there is no hours field.
  EXPECT_EQ(RecordesDeTempo::Formata(3599.999), "60:00.00");
}

// A folder or a pipe in the file's place may be the player's doing: it is read without
// blocking, left exactly as it is (never moved aside) and not written over.
TEST(RecordesDeTempo, aFolderOrAPipeInItsPlaceIsLeftAsItIsAndNothingIsSavedOverIt) {
  for (const bool pipe : {false, true}) {
    astro::test::TestGame game;
    const auto caminho = RecordesDeTempo::Caminho();
    if (pipe) {
      // The pipe has no writer, so a plain blocking open for reading would hang the test here.
      ASSERT_EQ(::mkfifo(caminho.c_str(), 0600), 0);
    } else {
      std::filesystem::create_directory(caminho);
    }
    EXPECT_TRUE(RecordesDeTempo::Le().empty());
    // 5.0 would be a first best for level 1, so false here means that it could not be saved.
    EXPECT_FALSE(RecordesDeTempo::Registra(1, 5.0));
    EXPECT_EQ(pipe ? std::filesystem::is_fifo(caminho) : std::filesystem::is_directory(caminho), true);
    EXPECT_FALSE(std::filesystem::exists(caminho.string() + ".ilegivel-1"));
    const auto erros = game.log().texts(astro::LogLevel::Error);
    ASSERT_FALSE(erros.empty());
    EXPECT_EQ(erros[0].rfind("RECORDES ILEGÍVEIS " + caminho.string() + ": ", 0), 0u) << erros[0];
  }
}
