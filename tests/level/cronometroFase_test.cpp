// The speedrun timer: game time on the display, the best time kept and shown on the victory panel.
#include "level/cronometroFase.h"

#include "cenaDeFase.h"
#include "progress/RecordesDeTempo.h"

using cenaDeFase::FaseTest;

namespace {
cronometroFase& cronometro(FaseTest&, cenaManager& m) {
  return *m.gameObject().getComponent<cronometroFase>();
}
}  // namespace

TEST_F(FaseTest, theTimerCountsGameTimeSkipsPausesAndKeepsTheBestTimeOnTheVictoryPanel) {
  astro::Settings::instance().setInt(cronometroFase::kChave, 1);
  cenaManager& m = abre(3);
  cronometroFase& c = cronometro(*this, m);
  EXPECT_TRUE(mostrado("tCronometro"));
  game.stepFrames(59);  // one second with the first frame
  m.TogglePause();
  game.stepFrames(120);  // paused: not counted
  m.TogglePause();
  game.stepFrames(30);
  EXPECT_NEAR(c.tempo, 1.5, 0.02);
  EXPECT_EQ(texto(c.tCronometro), RecordesDeTempo::Formata(c.tempo));
  EXPECT_FALSE(mostrado("tTempoFase"));

  vence();
  const double primeiro = c.tempo;
  EXPECT_TRUE(c.parado);
  EXPECT_TRUE(c.novoRecorde);
  EXPECT_EQ(RecordesDeTempo::Melhor(3), primeiro);
  EXPECT_TRUE(mostrado("tTempoFase"));
  EXPECT_EQ(texto(c.tTempoFase), "NEW BEST TIME! " + RecordesDeTempo::Formata(primeiro));
  game.stepFrames(30);
  EXPECT_EQ(c.tempo, primeiro);  // stopped at the victory

  // A slower second run keeps the first time and shows both.
  cenaManager& m2 = abre(3);
  cronometroFase& c2 = cronometro(*this, m2);
  game.stepFrames(120);
  vence();
  EXPECT_FALSE(c2.novoRecorde);
  EXPECT_EQ(RecordesDeTempo::Melhor(3), primeiro);
  EXPECT_EQ(texto(c2.tTempoFase),
            "TIME " + RecordesDeTempo::Formata(c2.tempo) + "   BEST " + RecordesDeTempo::Formata(primeiro));
}

TEST_F(FaseTest, withTheTimerOffNothingShowsButTheBestTimeIsStillKept) {
  cenaManager& m = abre(2);
  EXPECT_FALSE(mostrado("tCronometro"));
  game.stepFrames(60);
  vence();
  EXPECT_FALSE(mostrado("tTempoFase"));
  ASSERT_TRUE(RecordesDeTempo::Melhor(2).has_value());
  EXPECT_NEAR(*RecordesDeTempo::Melhor(2), cronometro(*this, m).tempo, 1e-9);
  // The progress file is the same as without the timer: one file of its own beside it.
  EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "recordes.json"));
  EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "fases.gd"));
}
