// The music across scene changes: one player for the run, clip 0 on the menus, clip 1 in the
// levels, stopped by the outcomes and by leaving a level, and only while "musica" is 1.
#include "level/cenaDeFase.h"

using cenaDeFase::FaseTest;

namespace {

// A menu screen as far as music goes: it asks for clip 0 when it starts.
class telaComMusica : public astro::Behaviour {
 public:
  // The null test lets the screen start without a music player, in which case it asks for nothing.
  void start() override {
    if (musicManager* m = musicManager::mManager()) m->playMusic(0);
  }
};

class Musica : public FaseTest {
 protected:
  // Both menus are built alike, so moving between them asks for the clip that is already set. The
  // player is ensured before the screen is created, since the screen looks it up when it starts.
  void SetUp() override {
    FaseTest::SetUp();
    for (const char* tela : {"MainMenu", "Fases"}) {
      game.engine().registerScene(tela, [](astro::Scene& s) {
        garanteMusicManager(s);
        s.createObject("tela").addComponent<telaComMusica>();
      });
    }
  }
  astro::AudioSource& fonte() { return *musicManager::mManager()->audioSources; }
  // Tells which clip is set on the source, not whether it sounds, so the tests check `isPlaying()`
  // separately. A clip outside the list gives -1.
  int clipAtual() {
    const auto& clips = musicManager::mManager()->clips;
    for (size_t i = 0; i < clips.size(); ++i) {
      if (clips[i] == fonte().clip) return static_cast<int>(i);
    }
    return -1;
  }
  // The extra frame gives the new scene's objects their start, where the music is asked for.
  void vaiPara(const std::string& cena) {
    game.engine().loadSceneNow(cena);
    game.stepFrames(1);
  }
};

}  // namespace

TEST_F(Musica, theMenuMusicGoesOnIntoTheSelectorAndEachLevelSwitchesToItsOwn) {
  vaiPara("MainMenu");
  musicManager* primeiro = musicManager::mManager();
  ASSERT_TRUE(fonte().isPlaying());
  EXPECT_EQ(clipAtual(), 0);
  // Half a second of play tells going on from starting over: a restarted clip would be near 0,
  // below the 0.4 checked next.
  game.stepSeconds(0.5);
  vaiPara("Fases");
  EXPECT_EQ(musicManager::mManager(), primeiro);
  EXPECT_GT(fonte().time(), 0.4) << "no restart between the menus";
  vaiPara("MainMenu");
  game.stepFrames(1);
  EXPECT_EQ(game.scene().findObjectsOfType<musicManager>().size(), 1u) << "the copy removed itself";
  EXPECT_EQ(musicManager::mManager(), primeiro);

  cenaManager& m = abre(2);
  EXPECT_EQ(clipAtual(), 1);
  EXPECT_TRUE(fonte().isPlaying());
  m.reload();
  EXPECT_FALSE(fonte().isPlaying()) << "leaving a level stops the music";
  // `reload()` stops the music at once, but the new scene comes only after a delay, so the test
  // waits it out and adds a frame for the level to start.
  game.stepSeconds(0.65);
  game.stepFrames(1);
  EXPECT_TRUE(fonte().isPlaying()) << "the replay starts clip 1 again";
  EXPECT_LT(fonte().time(), 0.1);
  manager().voltar();
  game.stepSeconds(0.65);
  game.stepFrames(1);
  EXPECT_EQ(game.scene().name(), "Fases");
  EXPECT_EQ(clipAtual(), 0);
  EXPECT_TRUE(fonte().isPlaying());
}

TEST_F(Musica, leavingTheGameOverPanelKeepsTheMusicStoppedUntilTheNextSceneAsks) {
  abre(1);
  // No lives and one frame are enough to reach the outcome that stops the music.
  astronauta().vidas = 0;
  game.stepFrames(1);
  EXPECT_FALSE(fonte().isPlaying());
  manager().voltar();
  // The two waits bracket the scene change: still silent at 0.5 s, playing again by 0.7 s.
  game.stepSeconds(0.5);
  EXPECT_FALSE(fonte().isPlaying());
  game.stepSeconds(0.2);
  EXPECT_TRUE(fonte().isPlaying());
}

TEST_F(Musica, withMusicOffNoSceneStartOrReviveBringsMusicButPlayingMusicGoesOn) {
  vaiPara("MainMenu");
  ASSERT_TRUE(fonte().isPlaying());
  astro::Settings::instance().setInt("musica", 0);
  vaiPara("Fases");
  EXPECT_TRUE(fonte().isPlaying()) << "the setting does not stop it";
  cenaManager& m = abre(1);
  // A refused request leaves the clip as it was, so the menu's clip 0 is still set inside the
  // level.
  EXPECT_EQ(clipAtual(), 0) << "the level asked in vain";
  astronauta().vidas = 0;
  game.stepFrames(1);
  // The music was stopped by the death just before, so silence after the revive means that nothing
  // started it again.
  m.startSequence(m.reviverPlayer());
  game.stepFrames(1);
  EXPECT_EQ(astronauta().vidas, 1);
  EXPECT_FALSE(fonte().isPlaying());
}
