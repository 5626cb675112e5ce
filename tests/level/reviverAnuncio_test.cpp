// The revive by rewarded advert: the advert's events come from its own thread and reach the
// level only through the frame loop, only while that advert is the live manager's current one.
#include <chrono>
#include <thread>

#include "cenaDeFase.h"
#include "level/ConfiguracaoAds.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"

using cenaDeFase::FaseTest;

namespace {

// Each test starts in Instant mode, set after the base fixture is up; a test that needs no advert
// or a timed one switches the mode itself.
class ReviverAnuncio : public FaseTest {
 protected:
  void SetUp() override {
    FaseTest::SetUp();
    astro::adverts::setMode(astro::adverts::Mode::Instant);
  }
  /// Steps frames until the condition holds (the advert's thread answers in real time).
  bool espera(const std::function<bool()>& condicao) {
    // The limit is in real time while the steps are game frames, so how many frames pass before
    // the condition holds varies from run to run. At least one frame runs before the first check.
    // A caller must assert the result, since running out of time only returns false.
    const auto fim = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < fim) {
      game.stepFrames(1);
      if (condicao()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  void morre() {
    // Zero lives are set directly, with no hit, and the next frame turns them into the game over.
    // The ASSERT below leaves only this helper, not the test that called it.
    astronauta().vidas = 0;
    game.stepFrames(1);
    ASSERT_TRUE(mostrado("panelGameOver"));
  }
};

}  // namespace

TEST_F(ReviverAnuncio, twoRevivesEachBringTheLivesFromZeroToOneWithTwoSecondsWithoutDamage) {
  cenaManager& m = abre(1);
  EXPECT_EQ(m.rewardedAd->unitId(), ConfiguracaoAds::PREMIADO_Id);
  EXPECT_EQ(astro::adverts::requestConfiguration().testDeviceIds, ConfiguracaoAds::deviceIds);
  EXPECT_FALSE(astro::adverts::requestConfiguration().childDirected);
  ASSERT_TRUE(espera([&] { return m.btnReviver->activeSelf(); })) << "the loaded advert shows the revive button";
  // The second round proves that a new advert gets loaded after the first one was spent.
  for (int vez = 1; vez <= 2; ++vez) {
    morre();
    ASSERT_TRUE(espera([&] { return m.rewardedAd->isLoaded(); })) << vez;
    ASSERT_TRUE(clica("btnReviver")) << vez;
    ASSERT_TRUE(espera([&] { return astronauta().vidas == 1; })) << vez;
    // The wait ends in the frame that gives the life; one more frame lets the panel and the life
    // icons follow.
    game.stepFrames(1);
    EXPECT_FALSE(mostrado("panelGameOver"));
    EXPECT_TRUE(mostrado("vida1"));
    EXPECT_FALSE(mostrado("vida2"));
    EXPECT_TRUE(astronauta().danoTimeout);
    EXPECT_TRUE(musicManager::mManager()->audioSources->isPlaying());
    // The 2 s without damage show as the guard after a hit does: the astronaut flickers.
    auto* desenho = astronauta().gameObject().getComponent<astro::SpriteRenderer>();
    // 123 frames at 60 a second are 2.05 s, just past the 2 s guard. Only frames with the guard
    // still on are counted, and more than 40 of them must be drawn faded.
    int fracos = 0;
    for (int quadro = 0; quadro < 123; ++quadro) {
      game.stepFrames(1);
      if (astronauta().danoTimeout) fracos += desenho->alpha() < 1.0f;
    }
    EXPECT_GT(fracos, 40) << vez;
    EXPECT_FALSE(astronauta().danoTimeout) << vez;
    EXPECT_EQ(desenho->alpha(), 1.0f) << "the guard's end shows too";
  }
}

TEST_F(ReviverAnuncio, aRewardOutsideGameOverAddsALifeAndResetsThePlayersAnimation) {
  cenaManager& m = abre(1);
  ASSERT_TRUE(espera([&] { return m.rewardedAd && m.rewardedAd->isLoaded(); }));
  // The dead pose is forced here so that the reward's return to "parado" can be seen. The level
  // starts with 3 lives, so the reward makes 4.
  astronauta().animacao->play("morto");
  m.showRewarded();
  ASSERT_TRUE(espera([&] { return astronauta().vidas == 4; }));
  EXPECT_EQ(astronauta().animacao->currentStateName(), "parado");
  EXPECT_FALSE(mostrado("panelGameOver"));
  EXPECT_TRUE(astronauta().danoTimeout);
  game.stepFrames(1);
  EXPECT_TRUE(mostrado("vida4"));
  game.stepSeconds(2.05);
  EXPECT_FALSE(astronauta().danoTimeout);
}

TEST_F(ReviverAnuncio, theReviveButtonDoesNothingWhileNoAdvertHasLoaded) {
  // The mode changes before the level opens, so the level's own request already finds adverts off.
  // showRewarded is then called directly, because the button that would call it stays hidden.
  astro::adverts::setMode(astro::adverts::Mode::Off);
  cenaManager& m = abre(1);
  morre();
  m.showRewarded();
  game.stepSeconds(0.2);
  EXPECT_FALSE(m.btnReviver->activeSelf());
  EXPECT_EQ(astronauta().vidas, 0);
}

TEST_F(ReviverAnuncio, anEventOfAReplacedAdvertIsDropped) {
  cenaManager& m = abre(1);
  // No frame is stepped during this sleep, so the event stays in the queue and is delivered only
  // after the advert has been replaced. With the mode off the new advert cannot show the button
  // itself, so a visible button could only come from the old one.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // its loaded event is queued by now
  astro::adverts::setMode(astro::adverts::Mode::Off);
  m.RequestRewarded();
  game.stepSeconds(0.2);
  EXPECT_FALSE(m.btnReviver->activeSelf());
}

TEST_F(ReviverAnuncio, eventsAfterTheLevelHasGoneFindNoOne) {
  abre(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  game.engine().loadSceneNow("Fases");
  game.stepFrames(3);
  EXPECT_EQ(game.scene().name(), "Fases");
  // A level left while its advert is still loading.
  astro::adverts::setTimes(std::chrono::milliseconds(30), std::chrono::milliseconds(30));
  // The load takes 30 ms and the level is left at once, so the event arrives during the 80 ms
  // sleep, when its manager is already gone. The first half covers the other order: event queued
  // first, level left afterwards.
  astro::adverts::setMode(astro::adverts::Mode::Normal);
  abre(2);
  game.engine().loadSceneNow("Fases");
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  game.stepFrames(3);
  astro::adverts::setTimes(std::chrono::milliseconds(1500), std::chrono::milliseconds(5000));
  EXPECT_EQ(game.scene().name(), "Fases");
}

TEST_F(ReviverAnuncio, theCountdownScreenShowsWhileTheAdvertPlaysAndClosingItGivesNothing) {
  // Loading takes no time and playing takes 3000 ms, which leaves room to read the countdown and
  // close the advert early.
  astro::adverts::setTimes(std::chrono::milliseconds(0), std::chrono::milliseconds(3000));
  astro::adverts::setMode(astro::adverts::Mode::Normal);
  cenaManager& m = abre(1);
  ASSERT_TRUE(espera([&] { return m.btnReviver->activeSelf(); }));
  morre();
  ASSERT_TRUE(clica("btnReviver"));
  ASSERT_TRUE(espera([&] { return mostrado("anuncio"); }));
  EXPECT_EQ(texto(game.scene().findByName("tAnuncio")->getComponent<astro::Text>()), "ADVERT");
  const std::string segundos = game.scene().findByName("segundos")->getComponent<astro::Text>()->text();
  // Real time passes while waiting for the screen, so the first number read may already be below
  // 3.
  EXPECT_TRUE(segundos == "3" || segundos == "2" || segundos == "1") << "whole seconds left: " << segundos;
  ASSERT_TRUE(clica("fecharAnuncio"));
  ASSERT_TRUE(espera([&] { return !mostrado("anuncio"); }));
  // A reward sent by mistake would need frames to reach the level, so some are stepped before
  // checking that the lives are still zero.
  game.stepSeconds(0.2);
  EXPECT_EQ(astronauta().vidas, 0);
  EXPECT_TRUE(mostrado("panelGameOver"));
  astro::adverts::setTimes(std::chrono::milliseconds(1500), std::chrono::milliseconds(5000));
}
