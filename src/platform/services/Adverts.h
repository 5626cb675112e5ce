// Rewarded adverts: an advert for one advert unit is created, loaded, shown, and rewards the
// player when watched to its end. Its loaded and reward events come from another thread; the
// game hands them to the frame loop (Engine::postToMainThread).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace astro {

struct AdRequestConfiguration {
  bool childDirected = false;  ///< requests are (not) directed at children
  std::vector<std::string> testDeviceIds;
};

class RewardedAd;
/// Events name the advert they belong to, so a handler can drop one from an advert it replaced.
using AdHandler = std::function<void(RewardedAd& sender)>;

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  const std::string& unitId() const { return unitId_; }

  /// Subscriptions return an id for unsubscribe; handlers run on the advert's own thread.
  int onLoaded(AdHandler handler);
  int onUserEarnedReward(AdHandler handler);
  int onFailedToLoad(AdHandler handler);
  void unsubscribe(int id);
  /// Drops every subscription; after it returns, no handler of this advert is running or will run.
  void unsubscribeAll();

  virtual void load() = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;

 protected:
  explicit RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}
  enum class Kind { Loaded, Reward, Failed };
  void raise(Kind kind);

 private:
  struct Subscription {
    int id;
    Kind kind;
    AdHandler handler;
  };
  std::string unitId_;
  std::mutex mutex_;  // held while handlers run, so unsubscribing waits for a running one
  std::vector<Subscription> subscriptions_;
  int nextId_ = 1;
};

/// The adverts of desktop builds: a countdown screen in the game instead of a video.
namespace adverts {
enum class Mode { Off, Fail, Instant, Normal };
/// off: never loads; fail: every load fails; instant: loads and rewards at once; normal: loads
/// after loadDelay, shows a countdown of showTime that the player may close early (no reward).
void setMode(Mode mode);
Mode mode();
bool parseMode(const std::string& text, Mode& out);
void setTimes(std::chrono::milliseconds loadDelay, std::chrono::milliseconds showTime);
void setRequestConfiguration(const AdRequestConfiguration& config);
const AdRequestConfiguration& requestConfiguration();
std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId);

/// The advert on screen, if any (the interface draws its countdown and close button).
struct Showing {
  bool active = false;
  float secondsLeft = 0;
};
Showing showing();
/// The player closed the advert on screen: no reward.
void closeShowing();
}  // namespace adverts

}  // namespace astro
