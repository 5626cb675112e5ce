// The local games service, rewarded adverts, the vibrator and web addresses.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>

#include "platform/services/Adverts.h"
#include "platform/services/GamesService.h"
#include "platform/services/System.h"
#include "platform/services/Vibrator.h"
#include "support/GameFixture.h"

using namespace astro;

class LocalServices : public astro::test::GameTest {
 protected:
  void TearDown() override {
    LocalGamesService::setSignInOutcome("SUCCESS");
    LocalGamesService::setFailPosts(false);
    adverts::setMode(adverts::Mode::Normal);
    adverts::setTimes(std::chrono::milliseconds(1500), std::chrono::milliseconds(5000));
  }
};

TEST_F(LocalServices, signInAnswersOnALaterFrameWithTheChosenOutcome) {
  game.loadScene("t", [](Scene&) {});
  for (const char* outcome : {"SUCCESS", "CANCELED", "NETWORK_ERROR"}) {
    LocalGamesService::setSignInOutcome(outcome);
    std::string answer;
    LocalGamesService::instance().signIn(true, [&](const std::string& o) { answer = o; });
    // Still empty straight after the call: the callback must not run inside signIn. It holds a
    // reference to this iteration's string, so the frame stepped next has to deliver it before the
    // iteration ends.
    EXPECT_EQ(answer, "");
    game.stepFrames(1);
    EXPECT_EQ(answer, outcome);
  }
}

TEST_F(LocalServices, achievementsUnlockOnceWithTheirDateAndScoresAreKeptBestFirst) {
  game.loadScene("t", [](Scene&) {});
  auto& games = LocalGamesService::instance();
  std::vector<bool> answers;
  games.reportProgress("CgkI_first", 100.0, [&](bool ok) { answers.push_back(ok); });
  // Reporting a finished achievement again still answers true, but must not add a second entry.
  games.reportProgress("CgkI_first", 100.0, [&](bool ok) { answers.push_back(ok); });
  games.postScore(12, "CgkI_board", [&](bool ok) { answers.push_back(ok); });
  games.postScore(40, "CgkI_board", [&](bool ok) { answers.push_back(ok); });
  game.stepFrames(1);
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true}));
  auto achievements = games.achievements();
  ASSERT_EQ(achievements.size(), 1u);
  EXPECT_TRUE(achievements[0].unlocked);
  // The time of unlocking varies, so only the length of its text is compared: 16 characters.
  EXPECT_EQ(achievements[0].unlockedAt.size(), std::string("2026-12-22 10:00").size());
  auto scores = games.scores("CgkI_board");
  ASSERT_EQ(scores.size(), 2u);
  // 12 was posted before 40, so 40 in front shows ordering by score, not by arrival.
  EXPECT_EQ(scores[0].score, 40);

  LocalGamesService::setFailPosts(true);
  // Starts as true so that a callback that never runs fails the test too.
  bool failedAnswer = true;
  games.postScore(99, "CgkI_board", [&](bool ok) { failedAnswer = ok; });
  game.stepFrames(1);
  EXPECT_FALSE(failedAnswer);
  // The refused 99 is not stored; the board keeps its two earlier scores.
  EXPECT_EQ(games.scores("CgkI_board").size(), 2u);
}

TEST_F(LocalServices, unreadableProfileIsKeptAsideAndTheServiceStartsAfresh) {
  game.loadScene("t", [](Scene&) {});
  { std::ofstream(game.dataDir() / "games.json") << "{broken"; }
  // The broken file is written before the service is asked for anything, so this call has to cope
  // with it and still return an empty list.
  EXPECT_TRUE(LocalGamesService::instance().achievements().empty());
  EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "games.json.unreadable-1"));
  EXPECT_EQ(game.log().texts(LogLevel::Error).size(), 1u);
}

namespace {
// Collects advert events from the advert's thread and lets the test wait for them.
struct Events {
  // Guards the three counters, which the advert's thread raises while the test thread waits on
  // them.
  std::mutex mutex;
  std::condition_variable changed;
  int loaded = 0, rewards = 0, failed = 0;
  // The member pointer picks which counter to raise, so one function serves the three events.
  void add(int Events::*what) {
    std::lock_guard lock(mutex);
    ++(this->*what);
    changed.notify_all();
  }
  // Returns at once if the count was already reached, so an event that arrives before the wait is
  // not lost. Gives false after 5 seconds, which keeps a missing event from hanging the test.
  bool waitFor(int Events::*what, int count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(5), [&] { return this->*what >= count; });
  }
  void watch(RewardedAd& ad) {
    ad.onLoaded([this](RewardedAd&) { add(&Events::loaded); });
    ad.onUserEarnedReward([this](RewardedAd&) { add(&Events::rewards); });
    ad.onFailedToLoad([this](RewardedAd&) { add(&Events::failed); });
  }
};
}  // namespace

TEST_F(LocalServices, rewardedAdvertLoadsShowsAndRewardsFromItsOwnThread) {
  adverts::setMode(adverts::Mode::Normal);
  adverts::setTimes(std::chrono::milliseconds(20), std::chrono::milliseconds(60));
  auto ad = adverts::createRewarded("ca-app-pub-test");
  Events events;
  std::thread::id handlerThread;
  // Added ahead of events.watch so that the thread id is stored before the loaded count rises; the
  // wait on that count then makes it ready to read. This relies on handlers running in the order
  // added.
  ad->onLoaded([&](RewardedAd& sender) {
    EXPECT_EQ(&sender, ad.get());
    handlerThread = std::this_thread::get_id();
  });
  events.watch(*ad);
  EXPECT_FALSE(ad->isLoaded());
  ad->load();
  ASSERT_TRUE(events.waitFor(&Events::loaded, 1));
  EXPECT_NE(handlerThread, std::this_thread::get_id());
  EXPECT_TRUE(ad->isLoaded());
  ad->show();
  ASSERT_TRUE(events.waitFor(&Events::rewards, 1));
  EXPECT_FALSE(ad->isLoaded());  // shown once
}

TEST_F(LocalServices, closingTheAdvertEarlyGivesNoRewardAndFailOrOffNeverLoad) {
  // Loading takes no time, while showing lasts 5 seconds, long enough to be closed part way.
  adverts::setTimes(std::chrono::milliseconds(0), std::chrono::milliseconds(5000));
  {
    auto ad = adverts::createRewarded("unit");
    Events events;
    events.watch(*ad);
    ad->load();
    ASSERT_TRUE(events.waitFor(&Events::loaded, 1));
    ad->show();
    // Showing starts on another thread, so poll for up to 200 x 5 ms, about 1 second.
    for (int i = 0; i < 200 && !adverts::showing().active; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(adverts::showing().active);
    adverts::closeShowing();
    // This poll also lasts about 1 second, well short of the 5 second showing, so an advert that
    // has gone was ended by closeShowing and did not run out.
    for (int i = 0; i < 200 && adverts::showing().active; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_FALSE(adverts::showing().active);
    EXPECT_EQ(events.rewards, 0);
  }
  adverts::setMode(adverts::Mode::Fail);
  {
    auto ad = adverts::createRewarded("unit");
    Events events;
    events.watch(*ad);
    ad->load();
    // A failed load is announced through its own event, so a caller waiting for an answer gets
    // one.
    ASSERT_TRUE(events.waitFor(&Events::failed, 1));
    EXPECT_FALSE(ad->isLoaded());
  }
  adverts::setMode(adverts::Mode::Off);
  auto ad = adverts::createRewarded("unit");
  ad->load();
  EXPECT_FALSE(ad->isLoaded());
}

TEST(Vibrator, theActivityHandsOutAVibratorThatKeepsWhatItWasAskedFor) {
  auto service = Activity::current().getSystemService("vibrator");
  ASSERT_NE(service, nullptr);
  auto* pad = dynamic_cast<GamepadVibrator*>(service.get());
  ASSERT_NE(pad, nullptr);
  // The history can hold requests from earlier use, so it is emptied before the exact comparison.
  pad->clearHistory();
  service->vibrate(60);
  EXPECT_EQ(pad->history(), std::vector<std::int64_t>{60});
  EXPECT_EQ(Activity::current().getSystemService("camera"), nullptr);
}

TEST(WebAddresses, onlyHttpAndHttpsAreOpened) {
  astro::LogCapture capture;
  // Keeps a browser from being launched; accepted addresses are still recorded in openedUrls.
  setOpenUrlsForReal(false);
  // The record may already hold addresses, so the check is on growth: one accepted and two refused
  // must add exactly 1.
  size_t before = openedUrls().size();
  EXPECT_TRUE(openUrl("https://example.org/astronauta"));
  EXPECT_FALSE(openUrl("file:///etc/passwd"));
  EXPECT_FALSE(openUrl("javascript:alert(1)"));
  EXPECT_EQ(openedUrls().size(), before + 1);
  EXPECT_EQ(capture.count("URL REFUSED file:///etc/passwd"), 1);
}
