// The local games service: a JSON profile with achievements and leaderboards.
#include "platform/services/GamesService.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/base/OutsideFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"

namespace astro {

namespace {

// Process-wide state shared by the static and member functions below. The active service is a raw
// pointer that is never deleted here, so whoever registers one must keep it alive while it is
// active. Reports and posts reread games.json, change that copy and write the whole document back;
// no profile is cached between calls. Results then travel through answerLater, while sign-in takes
// its result from g_outcome alone and touches no file.
GamesService* g_active = nullptr;
std::string g_outcome = "SUCCESS";
bool g_failPosts = false;
LocalGamesService::Presenter g_presenter;

std::filesystem::path profilePath() {
  // Built anew on each call, so a replaced data folder takes effect at the next read or write.
  return std::filesystem::path(dataFolder()) / "games.json";
}

std::string nowText() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// The profile path whose last read could not open the file: never written over while so.
std::string& profileOutOfReach() {
  // A path rather than a flag, so that an unreadable profile in one data folder does not block
  // saving in another.
  static std::string path;
  return path;
}

// The profile, or an empty one. A profile of bad content is moved aside (it is the player's
// record of achievements) and reported; one that cannot be opened is left alone and not saved.
nlohmann::json readProfile() {
  nlohmann::json empty = {{"achievements", nlohmann::json::object()}, {"leaderboards", nlohmann::json::object()}};
  // Must come before profilePath(): with an empty folder the path would be plain "games.json",
  // relative to the working folder.
  if (!hasDataFolder()) return empty;
  const std::filesystem::path path = profilePath();
  const OutsideFile read = readOutsideFile(path, kMaxSettingsBytes);
  if (read.status == OutsideFile::Status::Missing) return empty;
  if (read.status == OutsideFile::Status::CannotRead) {
    // Logged only when the path is not already recorded, so repeated failed reads of one file give
    // one line.
    if (profileOutOfReach() != path.string()) log::error("GAMES PROFILE UNREADABLE " + read.error + "; left as it is");
    profileOutOfReach() = path.string();
    return empty;
  }
  // The file could be opened this time, so saving to it is allowed again.
  if (profileOutOfReach() == path.string()) profileOutOfReach().clear();
  std::string problem = read.error;
  if (read.read()) {
    auto j = parseOutsideJson(read.bytes, path.string(), problem, 16);
    // Both sections must be present as objects. A file holding only "achievements" counts as bad
    // content, and callers can index either section without checking its type.
    if (j && j->is_object() && j->value("achievements", nlohmann::json()).is_object() &&
        j->value("leaderboards", nlohmann::json()).is_object()) {
      return std::move(*j);
    }
  }
  std::string why;
  auto aside = moveAside(path, &why);
  log::error("GAMES PROFILE UNREADABLE " + path.string() +
             (aside.empty() ? "; could not move it aside: " + why : "; kept as " + aside.string()));
  return empty;
}

bool writeProfile(const nlohmann::json& profile) {
  if (!hasDataFolder()) return false;  // the data folder's absence is told once
  std::string why;
  // Relies on the caller having run readProfile() just before, which records the path when opening
  // fails. Writing then would replace the player's real record with one built from an empty
  // profile.
  if (profileOutOfReach() == profilePath().string()) {
    log::error("GAMES PROFILE NOT SAVED " + profilePath().string() + ": it could not be read, and is not written over");
    return false;
  }
  if (writeFileAtomically(profilePath(), profile.dump(2) + "\n", &why)) return true;
  log::error("GAMES PROFILE NOT SAVED " + why);
  return false;
}

}  // namespace

GamesService& GamesService::active() {
  // Passing nullptr to setActive therefore returns to the local service.
  return g_active ? *g_active : LocalGamesService::instance();
}
void GamesService::setActive(GamesService* service) {
  g_active = service;
}

void LocalGamesService::setSignInOutcome(std::string outcome) {
  g_outcome = std::move(outcome);
}
const std::string& LocalGamesService::signInOutcome() {
  return g_outcome;
}
void LocalGamesService::setFailPosts(bool fail) {
  g_failPosts = fail;
}
void LocalGamesService::setPresenter(Presenter presenter) {
  g_presenter = std::move(presenter);
}

LocalGamesService& LocalGamesService::instance() {
  static LocalGamesService s;
  return s;
}

void LocalGamesService::activate() {
  GamesService::setActive(this);
}

void LocalGamesService::answerLater(std::function<void()> answer) {
  // Answers come back on a later frame, as a real client's do.
  if (Engine::exists()) {
    // Without an engine there is no queue to post to, so the answer runs inside the call, before
    // signIn or postScore returns.
    Engine::current().postToMainThread(std::move(answer));
  } else {
    answer();
  }
}

void LocalGamesService::signIn(bool, std::function<void(const std::string&)> done) {
  // Copied so that a later setSignInOutcome cannot change an answer already waiting. signedIn_
  // changes at once, before the callback runs.
  std::string outcome = g_outcome;
  signedIn_ = outcome == "SUCCESS";
  answerLater([done = std::move(done), outcome] {
    if (done) done(outcome);
  });
}

void LocalGamesService::authenticate(std::function<void(bool)> done) {
  bool ok = g_outcome == "SUCCESS";
  signedIn_ = ok;
  answerLater([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void LocalGamesService::reportProgress(const std::string& achievementId, double percent,
                                       std::function<void(bool)> done) {
  // A simulated failure skips the profile entirely: nothing is read or written, and the callback
  // gets false.
  bool ok = !g_failPosts;
  if (ok) {
    nlohmann::json profile = readProfile();
    auto& a = profile["achievements"][achievementId];
    // Indexing an unknown id creates a null entry; this turns it, or a value of another type, into
    // an object before fields are set.
    if (!a.is_object()) a = nlohmann::json::object();
    double before = a.contains("progress") && a["progress"].is_number() ? a["progress"].get<double>() : 0.0;
    if (!a.contains("unlocked") || !a["unlocked"].is_boolean()) a["unlocked"] = false;
    // Progress never goes down and stays within 0 to 100: with 60 stored, a report of 40 keeps 60
    // and a report of 130 stores 100.
    a["progress"] = std::max(before, std::clamp(percent, 0.0, 100.0));
    // Runs only on the first completion, so further reports of 100 leave the original unlock time
    // as it was.
    if (a["progress"].get<double>() >= 100.0 && !a.value("unlocked", false)) {
      a["unlocked"] = true;
      a["unlockedAt"] = nowText();
    }
    // Also false when there is no data folder, so the caller learns that the progress was not
    // kept.
    ok = writeProfile(profile);
  }
  answerLater([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void LocalGamesService::postScore(std::int64_t score, const std::string& leaderboardId,
                                  std::function<void(bool)> done) {
  bool ok = !g_failPosts;
  if (ok) {
    nlohmann::json profile = readProfile();
    auto& board = profile["leaderboards"][leaderboardId];
    if (!board.is_array()) board = nlohmann::json::array();
    // Every post is appended, including lower or repeated scores; ordering is left to scores().
    board.push_back({{"score", score}, {"postedAt", nowText()}});
    ok = writeProfile(profile);
  }
  answerLater([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void LocalGamesService::showAchievements() {
  if (g_presenter) g_presenter("achievements", "");
}

void LocalGamesService::showLeaderboard(const std::string& leaderboardId) {
  if (g_presenter) g_presenter("leaderboard", leaderboardId);
}

std::vector<AchievementRecord> LocalGamesService::achievements() {
  std::vector<AchievementRecord> out;
  nlohmann::json profile = readProfile();
  for (auto& entry : profile["achievements"].items()) {
    // Named apart from the loop: clang 14 cannot capture a structured binding in a lambda.
    const std::string& id = entry.key();
    const nlohmann::json& a = entry.value();
    if (!a.is_object()) continue;
    // The fallback's type selects the check and the conversion. A field that is absent or of
    // another type yields the fallback, so "progress": "high" reads as 0.0 instead of throwing.
    auto field = [&](const char* key, auto fallback) {
      auto it = a.find(key);
      using T = decltype(fallback);
      if (it == a.end()) return fallback;
      if constexpr (std::is_same_v<T, double>) return it->is_number() ? it->template get<double>() : fallback;
      if constexpr (std::is_same_v<T, bool>) return it->is_boolean() ? it->template get<bool>() : fallback;
      if constexpr (std::is_same_v<T, std::string>) return it->is_string() ? it->template get<std::string>() : fallback;
    };
    out.push_back({id, field("progress", 0.0), field("unlocked", false), field("unlockedAt", std::string())});
  }
  return out;
}

std::vector<ScoreRecord> LocalGamesService::scores(const std::string& leaderboardId) {
  std::vector<ScoreRecord> out;
  nlohmann::json profile = readProfile();
  // An unknown leaderboard becomes null in this local copy only, fails the array check and gives
  // an empty list; the file is not changed.
  const auto& board = profile["leaderboards"][leaderboardId];
  if (!board.is_array()) return out;
  for (const auto& s : board) {
    // Entries whose score is not a whole number, such as 12.5 or "12", are skipped without
    // dropping the rest of the board.
    if (!s.is_object() || !s.value("score", nlohmann::json()).is_number_integer()) continue;
    auto at = s.find("postedAt");
    out.push_back({s["score"].get<std::int64_t>(), at != s.end() && at->is_string() ? at->get<std::string>() : ""});
  }
  // Highest first, with equal scores kept in posting order: posts of 50, 70, 50 come out as 70,
  // first 50, second 50.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScoreRecord& a, const ScoreRecord& b) { return a.score > b.score; });
  return out;
}

}  // namespace astro
