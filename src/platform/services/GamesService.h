// The games service the game reports to: sign-in, achievements, the leaderboard and their two
// screens. The local implementation keeps a profile in the data folder and draws its screens in
// the game; a phone build would put the platform's own client behind the same interface.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace astro {

struct AchievementRecord {
  std::string id;
  double progress = 0;  ///< percent, 0 to 100
  bool unlocked = false;
  std::string unlockedAt;  ///< local date and time of the first completion, "YYYY-MM-DD HH:MM"
};

struct ScoreRecord {
  std::int64_t score = 0;
  std::string postedAt;
};

struct GamesServiceConfig {
  bool requestServerAuthCode = false;
  bool forceRefresh = false;
};

class GamesService {
 public:
  virtual ~GamesService() = default;

  virtual void configure(const GamesServiceConfig& config) = 0;
  virtual void setDebugLog(bool on) = 0;
  /// Makes this the platform's active games service.
  virtual void activate() = 0;
  /// Signs the player in, showing the sign-in prompt at most once when promptOnce. The answer
  /// names the outcome ("SUCCESS", "FAILED", "CANCELED", "NETWORK_ERROR", ...); it arrives later,
  /// on the frame loop.
  virtual void signIn(bool promptOnce, std::function<void(const std::string& outcome)> done) = 0;
  /// Signs the local player in; the answer is a success flag.
  virtual void authenticate(std::function<void(bool success)> done) = 0;
  virtual void reportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) = 0;
  virtual void postScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  virtual void showAchievements() = 0;
  virtual void showLeaderboard(const std::string& leaderboardId) = 0;

  /// The active service (a LocalGamesService unless another was activated).
  static GamesService& active();
  static void setActive(GamesService* service);
};

/// The games service of desktop builds: a profile file "games.json" in the data folder.
class LocalGamesService : public GamesService {
 public:
  /// The outcome every sign-in ends in (the --games-signin option); "SUCCESS" by default.
  static void setSignInOutcome(std::string outcome);
  static const std::string& signInOutcome();
  /// Whether a post or report should fail (tests of the failure paths).
  static void setFailPosts(bool fail);
  /// Draws the in-game screens; the game's interface registers it.
  using Presenter = std::function<void(const std::string& screen, const std::string& leaderboardId)>;
  static void setPresenter(Presenter presenter);

  static LocalGamesService& instance();

  void configure(const GamesServiceConfig& config) override { config_ = config; }
  void setDebugLog(bool on) override { debugLog_ = on; }
  void activate() override;
  void signIn(bool promptOnce, std::function<void(const std::string&)> done) override;
  void authenticate(std::function<void(bool)> done) override;
  void reportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) override;
  void postScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  void showAchievements() override;
  void showLeaderboard(const std::string& leaderboardId) override;

  /// What the profile holds (read from the file each time, so it is always what was kept).
  std::vector<AchievementRecord> achievements();
  std::vector<ScoreRecord> scores(const std::string& leaderboardId);
  bool signedIn() const { return signedIn_; }

 private:
  void answerLater(std::function<void()> answer);
  GamesServiceConfig config_;
  bool debugLog_ = false;
  bool signedIn_ = false;
};

}  // namespace astro
