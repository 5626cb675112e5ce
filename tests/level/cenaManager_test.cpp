// The level manager: start-up, the life icons, stars, pause, Escape, navigation and its guards.
#include "level/cenaManager.h"

#include "cenaDeFase.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"

using cenaDeFase::FaseTest;

namespace {

// Runs whole level scenes through the fixture: a test opens "Fase_N", changes the astronaut or
// presses keys and named buttons, steps frames, then reads back panels, texts, sounds and the time
// scale. The values in opcoes are copied when a scene is built, so they must be set before it is
// loaded. A manager reference belongs to the level it came from; after a move to another scene it
// has to be fetched again with manager().
struct Icones {
  int vidas;
  bool v1, v2, v3, v4;
};

}  // namespace

TEST_F(FaseTest, startCountsTheActiveStarsTranslatesThePanelsAndLeavesThemHidden) {
  opcoes.estrelas = 12;
  // Loaded without abre, whose first frame would run the manager's start and count the stars
  // before one is hidden. Of the 12 built, 11 are then left to count.
  game.engine().loadSceneNow("Fase_4");
  // A star hidden when the level starts is not counted.
  game.scene().findAllWithTag("star").front()->setActive(false);
  game.stepFrames(1);
  cenaManager& m = manager();
  EXPECT_EQ(m.estrelasNaFase, 11);
  EXPECT_EQ(texto(m.textoEstrelas), "0 / 11");
  for (int i = 0; i < 3; ++i) m.incrementaEstrelas(1);
  EXPECT_EQ(texto(m.textoEstrelas), "3 / 11");
  EXPECT_EQ(m.vidas, 3);
  EXPECT_EQ(texto(m.tPanelGameOver), "YOU DIED");
  EXPECT_EQ(texto(m.tPanelWin), "LEVEL COMPLETE!");
  EXPECT_EQ(texto(m.tPause), "PAUSED");
  EXPECT_EQ(texto(m.tProximoBtnText), "NEXT");
  EXPECT_EQ(texto(m.tRetomarBtnText), "RESUME");
  EXPECT_EQ(texto(m.tReviverBtnText), "REVIVE");
  for (const char* nome : {"panelPause", "panelGameOver", "panelWin", "btnReviver", "vida4"})
    EXPECT_FALSE(mostrado(nome)) << nome;
  for (const char* nome : {"vida1", "vida2", "vida3"}) EXPECT_TRUE(mostrado(nome)) << nome;
  EXPECT_EQ(game.scene().findWithTag("starUi")->name, "starUi");
  EXPECT_TRUE(game.log().texts(astro::LogLevel::Error).empty());
}

TEST_F(FaseTest, aLevelWithoutStarsShowsZeroOfZero) {
  opcoes.estrelas = 0;
  EXPECT_EQ(texto(abre(2).textoEstrelas), "0 / 0");
}

TEST_F(FaseTest, lifeIconsFollowThePlayersCountUpToFourAndStayPutAboveWithTheCountBesideThem) {
  abre(1);
  // 3 -> 4 (a helmet) -> 5 (another) -> 6 -> 4 -> 2 -> 1; an out-of-table count leaves the icons.
  const Icones passos[] = {{4, true, true, true, true}, {5, true, true, true, true},   {6, true, true, true, true},
                           {4, true, true, true, true}, {2, true, true, false, false}, {1, true, false, false, false},
                           {3, true, true, true, false}};
  // The rows run in sequence on one level, each starting from the icons the last one left. Going
  // from 6 to 4 therefore checks that the extra count is hidden again, and going from 1 to 3 that
  // lost icons come back.
  for (const Icones& p : passos) {
    // The count is written on the astronaut; the manager has to pick it up in the next frame.
    astronauta().vidas = p.vidas;
    game.stepFrames(1);
    EXPECT_EQ(manager().vidas, p.vidas);
    EXPECT_EQ(mostrado("vida1"), p.v1) << p.vidas;
    EXPECT_EQ(mostrado("vida2"), p.v2) << p.vidas;
    EXPECT_EQ(mostrado("vida3"), p.v3) << p.vidas;
    EXPECT_EQ(mostrado("vida4"), p.v4) << p.vidas;
    EXPECT_EQ(mostrado("textoVidasExtras"), p.vidas > 4) << p.vidas;
    if (p.vidas > 4) {
      EXPECT_EQ(texto(manager().textoVidasExtras), "x" + std::to_string(p.vidas));
    }
  }
}

TEST_F(FaseTest, pickingUpAHelmetAddsALifeWithItsSoundOnlyWhenSoundIsOn) {
  cenaManager& m = abre(1);
  auto* fonte = m.gameObject().getComponent<astro::AudioSource>();
  m.pegouVida();
  EXPECT_EQ(astronauta().vidas, 4);
  EXPECT_TRUE(fonte->isPlaying());
  EXPECT_EQ(fonte->clip, m.somPegaVida);
  // Stopped by hand, so that a sound heard after the second pickup could only come from that
  // pickup.
  fonte->stop();
  // Changed with the level already running: the pickup must obey the setting as it is now, and
  // still add the life, 4 to 5.
  astro::Settings::instance().setInt("som", 0);
  m.pegouVida();
  EXPECT_EQ(astronauta().vidas, 5);
  EXPECT_FALSE(fonte->isPlaying());
}

TEST_F(FaseTest, theLastLifeLostStartsGameOverOnce) {
  cenaManager& m = abre(1);
  auto* musica = musicManager::mManager()->audioSources;
  EXPECT_TRUE(musica->isPlaying());
  auto* fonte = m.gameObject().getComponent<astro::AudioSource>();
  astronauta().vidas = 0;
  game.stepFrames(1);
  for (const char* nome : {"vida1", "vida2", "vida3", "vida4"}) EXPECT_FALSE(mostrado(nome)) << nome;
  EXPECT_TRUE(mostrado("panelGameOver"));
  EXPECT_FALSE(musica->isPlaying());
  EXPECT_EQ(fonte->clip, m.somMorte);
  // The lives stay at 0 for the whole second that follows. With the sound stopped here, a second
  // game over would show itself by starting it again.
  fonte->stop();
  game.stepSeconds(1.0);
  EXPECT_FALSE(fonte->isPlaying()) << "game over ran again";
  EXPECT_TRUE(mostrado("panelGameOver"));
}

TEST_F(FaseTest, escapePausesWithNoPanelAndLeavesForTheSelectorFromEveryPanel) {
  abre(3);
  game.key("Escape");
  game.stepFrames(1);
  EXPECT_EQ(game.engine().timeScale(), 0.0f);
  EXPECT_TRUE(mostrado("panelPause"));
  EXPECT_TRUE(astronauta().pausado);
  // Pausing left the time scale at 0; the loop below starts from running time.
  game.setTimeScale(1.0f);

  for (const char* painel : {"panelPause", "panelGameOver", "panelWin"}) {
    abre(3);
    if (std::string(painel) == "panelPause") {
      game.key("Escape");
      game.stepFrames(2);
    } else {
      // Shown directly, without winning or losing, so only the handling of Escape on that panel is
      // tested.
      game.scene().findByNameIncludingInactive(painel)->setActive(true);
    }
    game.key("Escape");
    game.stepFrames(1);
    EXPECT_EQ(game.engine().timeScale(), 1.0f) << painel;
    // Running time alone would also fit a resume; the panel still being shown tells leaving apart
    // from resuming.
    EXPECT_TRUE(mostrado(painel)) << "Escape on " << painel << " must not resume";
    game.stepSeconds(0.7);
    EXPECT_EQ(game.scene().name(), "Fases") << painel;
  }
}

TEST_F(FaseTest, theResumeButtonUnpausesAndThePauseButtonPausesAgain) {
  abre(1);
  ASSERT_TRUE(clica("TogglePause"));
  game.stepFrames(1);
  EXPECT_EQ(game.engine().timeScale(), 0.0f);
  // The same name is pressed both times; clica tries the buttons with that name until one accepts
  // the press.
  ASSERT_TRUE(clica("TogglePause"));
  game.stepFrames(1);
  EXPECT_EQ(game.engine().timeScale(), 1.0f);
  EXPECT_FALSE(mostrado("panelPause"));
  EXPECT_FALSE(astronauta().pausado);
}

TEST_F(FaseTest, leavingAPausedLevelUnpausesWaitsTheTransitionAndStopsTheMusic) {
  abre(3);
  game.key("Escape");
  game.stepFrames(1);
  ASSERT_TRUE(clica("reload"));
  // No frame is stepped after the click, so the time scale and the music must change within the
  // press itself.
  EXPECT_EQ(game.engine().timeScale(), 1.0f);
  EXPECT_FALSE(musicManager::mManager()->audioSources->isPlaying());
  auto* overlay = game.scene().findByName("transition")->getComponent<astro::Animator>();
  EXPECT_TRUE(overlay->getBool("sair"));
  // The move falls between 0.58 and 0.58 + 0.05 = 0.63 seconds after the click, which is why other
  // tests step 0.65 to get past it.
  game.stepSeconds(0.58);
  EXPECT_EQ(game.scene().findWithTag(cenaManager::kTag)->getComponent<cenaManager>()->nivel, 3);
  // The replay is also "Fase_3" with nivel 3, so neither tells the two scenes apart. The shown
  // pause panel does: a fresh level starts with it hidden, and findByName must not find it there.
  EXPECT_TRUE(game.scene().findByName("panelPause")) << "still the old level";
  game.stepSeconds(0.05);
  EXPECT_FALSE(game.scene().findByName("panelPause")) << "the replay has started";
  EXPECT_EQ(game.engine().timeScale(), 1.0f);
  EXPECT_EQ(game.log().count("carregaCena Fase_3"), 0) << "only the level selector logs its moves";
}

TEST_F(FaseTest, movingToAMissingLevelIsRefusedBeforeTheExitAnimationAndThePausedLevelStaysUsable) {
  cenaManager& m = abre(3);
  // The fixture registers only Fase_1 to Fase_14, so a reload now asks for a scene that does not
  // exist.
  m.nivel = 20;  // a level with no map: "Fase_20" is no scene
  game.key("Escape");
  game.stepFrames(1);
  ASSERT_TRUE(clica("reload"));
  // Longer than the exit takes, so a move that had wrongly begun would be over by now.
  game.stepSeconds(1.0);
  EXPECT_EQ(game.log().count("TROCA DE CENA RECUSADA: A CENA \"Fase_20\" NAO EXISTE"), 1);
  EXPECT_FALSE(game.scene().findByName("transition")->getComponent<astro::Animator>()->getBool("sair"));
  EXPECT_TRUE(musicManager::mManager()->audioSources->isPlaying()) << "the music goes on";
  EXPECT_EQ(game.engine().timeScale(), 0.0f) << "still paused";
  EXPECT_TRUE(mostrado("panelPause"));
  EXPECT_EQ(game.scene().name(), "Fase_3");
  ASSERT_TRUE(clica("menu")) << "the pause panel's buttons still work";
  game.stepSeconds(0.65);
  EXPECT_EQ(game.scene().name(), "MainMenu");
}

TEST_F(FaseTest, navigationLeadsWhereEachButtonSays) {
  struct Caso {
    int nivel;
    const char* botao;
    const char* cena;
  };
  // Level 14 is the last, so its next button leads to "Thanks" where 13 leads to "Fase_14".
  const Caso casos[] = {{13, "proximoNivel", "Fase_14"},
                        {14, "proximoNivel", "Thanks"},
                        {5, "menu", "MainMenu"},
                        {5, "voltar", "Fases"},
                        {5, "reload", "Fase_5"}};
  for (const Caso& c : casos) {
    abre(c.nivel);
    // The panel is opened by hand so that its buttons can be pressed without winning the level
    // first.
    game.scene().findByNameIncludingInactive("panelWin")->setActive(true);
    ASSERT_TRUE(clica(c.botao)) << c.botao;
    game.stepSeconds(0.65);
    EXPECT_EQ(game.scene().name(), c.cena) << c.nivel << " " << c.botao;
  }
}

TEST_F(FaseTest, aReplayCountsStarsFromZeroAndKeepsTheSavedRecordUntilWon) {
  opcoes.estrelas = 4;
  SaveLoad::SaveFase(ProgressoFase(2, 4, 4, 1));
  cenaManager& m = abre(2);
  // One star is picked and the level left unfinished; it must reach neither the new count nor the
  // saved record.
  m.incrementaEstrelas(1);
  m.reload();
  game.stepSeconds(0.65);
  game.stepFrames(1);
  // Fetched again, because m belonged to the level that the reload replaced.
  EXPECT_EQ(manager().estrelasPegas, 0);
  EXPECT_EQ(texto(manager().textoEstrelas), "0 / 4");
  EXPECT_EQ(*SaveLoad::Load()->procura(2), ProgressoFase(2, 4, 4, 1));
}

TEST_F(FaseTest, withoutAnAstronautTheWatchesSkipAndEscapeStillPauses) {
  opcoes.astronauta = false;
  abre(1);
  EXPECT_EQ(game.log().count("ERRO AO INICIAR FASE nenhum astronautaControle num objeto com a tag \"Player\""), 1);
  // With no astronaut there is no life count to read, and that must not be taken for zero lives
  // and end the game.
  game.stepFrames(3);
  EXPECT_FALSE(mostrado("panelGameOver"));
  game.key("Escape");
  game.stepFrames(1);
  EXPECT_TRUE(mostrado("panelPause"));
  EXPECT_EQ(game.engine().timeScale(), 0.0f);
}

TEST_F(FaseTest, withoutAMusicPlayerTheLevelIsStillWonLostRevivedAndLeft) {
  opcoes.musica = false;
  cenaManager& m = abre(1);
  EXPECT_EQ(game.log().count("ERRO AO INICIAR FASE sem tocador de música"), 1);
  astronauta().vidas = 0;
  game.stepFrames(1);
  EXPECT_TRUE(mostrado("panelGameOver"));
  // reviverPlayer returns a sequence, which startSequence has to run; the panel must be gone one
  // frame later.
  m.startSequence(m.reviverPlayer());
  game.stepFrames(1);
  EXPECT_FALSE(mostrado("panelGameOver"));
  // Won in the same level that was lost and revived, so each step also shows that the one before
  // it left the manager working without music.
  vence();
  EXPECT_TRUE(mostrado("panelWin"));
  m.voltar();
  game.stepSeconds(0.65);
  EXPECT_EQ(game.scene().name(), "Fases");
}
