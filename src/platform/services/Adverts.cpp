// The local rewarded advert: a worker thread loads it after a delay and counts its showing down
// (in the web build, the browser's timers do).
#include "platform/services/Adverts.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten/eventloop.h>
#endif

#include "platform/engine/Log.h"

namespace astro {

// Keeps an advert's handlers and raises its events as it moves from load to show to reward.
// Calling load() fixes the mode and delay and ends in Loaded or Failed; show() works once loaded
// and starts a countdown, which raises Reward at its end or nothing when closeShowing() or
// destruction cuts it short. Settings, the countdown on screen and the close request are shared by
// the adverts in one Globals, while subscriptions sit under each advert's own mutex. Handlers are
// called with the Globals mutex released, so they may call show() or showing().
int RewardedAd::onLoaded(AdHandler handler) {
  std::lock_guard lock(mutex_);
  subscriptions_.push_back({nextId_, Kind::Loaded, std::move(handler)});
  return nextId_++;
}

int RewardedAd::onUserEarnedReward(AdHandler handler) {
  std::lock_guard lock(mutex_);
  subscriptions_.push_back({nextId_, Kind::Reward, std::move(handler)});
  return nextId_++;
}

int RewardedAd::onFailedToLoad(AdHandler handler) {
  std::lock_guard lock(mutex_);
  subscriptions_.push_back({nextId_, Kind::Failed, std::move(handler)});
  return nextId_++;
}

// Ids count up from 1 and are not reused within an advert, so an old or unknown id removes
// nothing.
void RewardedAd::unsubscribe(int id) {
  std::lock_guard lock(mutex_);
  std::erase_if(subscriptions_, [id](const Subscription& s) { return s.id == id; });
}

void RewardedAd::unsubscribeAll() {
  std::lock_guard lock(mutex_);
  subscriptions_.clear();
}

// Runs the matching handlers in the order they subscribed, with mutex_ held throughout. A handler
// must therefore not subscribe or unsubscribe on its own advert: the mutex is not recursive and
// this thread already owns it.
void RewardedAd::raise(Kind kind) {
  std::lock_guard lock(mutex_);
  for (auto& s : subscriptions_) {
    if (s.kind == kind && s.handler) s.handler(*this);
  }
}

namespace adverts {

namespace {

// One condition variable serves every worker thread, so a wake-up may be meant for another advert
// and each waiter has to check its own state again.
struct Globals {
  std::mutex mutex;
  Mode mode = Mode::Normal;
  std::chrono::milliseconds loadDelay{1500};
  std::chrono::milliseconds showTime{5000};
  AdRequestConfiguration config;
  Showing showing;
  bool closeRequested = false;
  std::condition_variable wake;
};

Globals& g() {
  static Globals globals;
  return globals;
}

// The mode a load starts in and how long it takes there.
std::pair<Mode, std::chrono::milliseconds> loadPlan() {
  std::lock_guard lock(g().mutex);
  return {g().mode, g().mode == Mode::Normal ? g().loadDelay : std::chrono::milliseconds(0)};
}

class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
 public:
  explicit LocalRewardedAd(std::string unitId) : RewardedAd(std::move(unitId)) {}
  ~LocalRewardedAd() override {
    {
      std::lock_guard lock(g().mutex);
      // Set under the mutex the worker waits with, so the change cannot slip in between its check
      // and its sleep and be missed.
      stopping_ = true;
    }
    g().wake.notify_all();
    // The lock is released by now, as the worker needs it to leave its wait. Joining here, before
    // any member is destroyed, keeps run() from using a dead advert. The last owner must not let
    // go inside a handler, because a thread cannot join itself.
    if (worker_.joinable()) worker_.join();
  }

  void load() override {
    // The thread stays joinable after run() returns, so a failed or already shown advert cannot
    // load again; a new one has to be created. In Off mode no thread starts, and a later load()
    // can still go ahead.
    if (worker_.joinable()) return;  // one load per advert, as with a real client
    const auto plan = loadPlan();
    const Mode mode = plan.first;
    const std::chrono::milliseconds delay = plan.second;
    if (mode == Mode::Off) return;
    worker_ = std::thread([this, mode, delay] { run(mode, delay); });
  }

  bool isLoaded() const override { return loaded_.load(); }

  void show() override {
    if (!loaded_.load()) return;
    {
      std::lock_guard lock(g().mutex);
      // Two threads can both pass the loaded check above; this flag, read and set under the lock,
      // lets one of them through.
      if (showRequested_) return;
      showRequested_ = true;
      loaded_ = false;  // an advert is shown once
    }
    g().wake.notify_all();
  }

 private:
  void run(Mode mode, std::chrono::milliseconds delay) {
    std::unique_lock lock(g().mutex);
    // Returns true only when the advert is being destroyed; running out the delay gives false and
    // the load goes on.
    if (g().wake.wait_for(lock, delay, [this] { return stopping_; })) return;
    if (mode == Mode::Fail) {
      lock.unlock();
      log::info("ADVERT FAILED TO LOAD " + unitId());
      raise(Kind::Failed);
      return;
    }
    // Set before the event, so a Loaded handler sees isLoaded() true and can call show() straight
    // away.
    loaded_ = true;
    lock.unlock();
    raise(Kind::Loaded);
    lock.lock();
    // A show() made from inside the Loaded handler has already set showRequested_, and the
    // predicate is tested before sleeping, so that request is not lost.
    g().wake.wait(lock, [this] { return stopping_ || showRequested_; });
    if (stopping_) return;
    const auto showTime = mode == Mode::Instant ? std::chrono::milliseconds(0) : g().showTime;
    const auto end = std::chrono::steady_clock::now() + showTime;
    // Clears a close left from before, which would otherwise end this showing on its first pass.
    g().closeRequested = false;
    g().showing = {true, std::chrono::duration<float>(showTime).count()};
    bool rewarded = false;
    while (!stopping_) {
      auto now = std::chrono::steady_clock::now();
      // Tested before the end time, so a close that arrives together with the end earns no reward.
      if (g().closeRequested) break;
      if (now >= end) {
        rewarded = true;
        break;
      }
      g().showing.secondsLeft = std::chrono::duration<float>(end - now).count();
      // Sleeps at most 50 ms, which keeps secondsLeft fresh: with a showTime of 5000 ms it starts
      // at 5.0 and reads about 3.8 after 1200 ms. A close or destruction wakes it sooner.
      g().wake.wait_for(lock, std::chrono::milliseconds(50));
    }
    g().showing = {};
    g().closeRequested = false;
    lock.unlock();
    if (rewarded) raise(Kind::Reward);
  }

  std::thread worker_;
  std::atomic<bool> loaded_{false};
  bool showRequested_ = false;  // guarded by g().mutex
  bool stopping_ = false;       // guarded by g().mutex
};

#if defined(__EMSCRIPTEN__)
// The web build has no threads: the browser's timers load the advert and count its showing down.
class TimedRewardedAd : public RewardedAd {
 public:
  explicit TimedRewardedAd(std::string unitId) : RewardedAd(std::move(unitId)) {}
  ~TimedRewardedAd() override {
    // The timers hold a bare pointer to this advert, so both must be cancelled before it goes.
    if (loadTimer_) emscripten_clear_timeout(loadTimer_);
    if (showTimer_) {
      emscripten_clear_interval(showTimer_);
      std::lock_guard lock(g().mutex);
      g().showing = {};
      g().closeRequested = false;
    }
  }

  void load() override {
    if (asked_) return;  // one load per advert, as with a real client
    const auto plan = loadPlan();
    const Mode mode = plan.first;
    const std::chrono::milliseconds delay = plan.second;
    if (mode == Mode::Off) return;
    // Set after the Off check, so a load() refused in that mode does not use up the advert's one
    // load.
    asked_ = true;
    mode_ = mode;
    loadTimer_ = emscripten_set_timeout(&TimedRewardedAd::loadEnded, static_cast<double>(delay.count()), this);
  }

  bool isLoaded() const override { return loaded_; }

  void show() override {
    if (!loaded_ || showTimer_) return;
    loaded_ = false;  // an advert is shown once
    const auto showTime = mode_ == Mode::Instant ? std::chrono::milliseconds(0) : g().showTime;
    end_ = std::chrono::steady_clock::now() + showTime;
    {
      std::lock_guard lock(g().mutex);
      g().closeRequested = false;
      g().showing = {true, std::chrono::duration<float>(showTime).count()};
    }
    // The end time is checked in tick(), so even an Instant showing, with 0 ms to run, is rewarded
    // at the first tick about 50 ms later.
    showTimer_ = emscripten_set_interval(&TimedRewardedAd::tick, 50, this);
  }

 private:
  static void loadEnded(void* self) {
    auto* ad = static_cast<TimedRewardedAd*>(self);
    // The timeout has fired; zero tells the destructor there is nothing left to cancel.
    ad->loadTimer_ = 0;
    if (ad->mode_ == Mode::Fail) {
      log::info("ADVERT FAILED TO LOAD " + ad->unitId());
      ad->raise(Kind::Failed);
      return;
    }
    ad->loaded_ = true;
    ad->raise(Kind::Loaded);
  }

  static void tick(void* self) {
    auto* ad = static_cast<TimedRewardedAd*>(self);
    bool closed = false, rewarded = false;
    {
      std::lock_guard lock(g().mutex);
      const auto now = std::chrono::steady_clock::now();
      closed = g().closeRequested;
      rewarded = !closed && now >= ad->end_;
      if (!closed && !rewarded) {
        g().showing.secondsLeft = std::chrono::duration<float>(ad->end_ - now).count();
        return;
      }
      g().showing = {};
      g().closeRequested = false;
    }
    // The interval is stopped before the reward is raised, so the handlers run once for a showing.
    emscripten_clear_interval(ad->showTimer_);
    ad->showTimer_ = 0;
    if (rewarded) ad->raise(Kind::Reward);
  }

  Mode mode_ = Mode::Normal;
  bool asked_ = false;
  bool loaded_ = false;
  long loadTimer_ = 0;
  long showTimer_ = 0;
  std::chrono::steady_clock::time_point end_;
};
#endif

}  // namespace

void setMode(Mode m) {
  std::lock_guard lock(g().mutex);
  g().mode = m;
}

Mode mode() {
  std::lock_guard lock(g().mutex);
  return g().mode;
}

// Matches exact lower-case words; for any other text it returns false and leaves out unchanged.
bool parseMode(const std::string& text, Mode& out) {
  if (text == "off")
    out = Mode::Off;
  else if (text == "fail")
    out = Mode::Fail;
  else if (text == "instant")
    out = Mode::Instant;
  else if (text == "normal")
    out = Mode::Normal;
  else
    return false;
  return true;
}

// A load or showing under way keeps the times it started with; new values apply from the next one.
void setTimes(std::chrono::milliseconds loadDelay, std::chrono::milliseconds showTime) {
  std::lock_guard lock(g().mutex);
  g().loadDelay = loadDelay;
  g().showTime = showTime;
}

void setRequestConfiguration(const AdRequestConfiguration& config) {
  std::lock_guard lock(g().mutex);
  g().config = config;
}

const AdRequestConfiguration& requestConfiguration() {
  return g().config;
}

std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) {
#if defined(__EMSCRIPTEN__)
  return std::make_shared<TimedRewardedAd>(unitId);
#else
  return std::make_shared<LocalRewardedAd>(unitId);
#endif
}

Showing showing() {
  std::lock_guard lock(g().mutex);
  return g().showing;
}

void closeShowing() {
  {
    std::lock_guard lock(g().mutex);
    // A close with no advert on screen is dropped. Otherwise the showing stays active until the
    // worker or the next tick sees the request and clears it.
    if (!g().showing.active) return;
    g().closeRequested = true;
  }
  g().wake.notify_all();
}

}  // namespace adverts

}  // namespace astro
