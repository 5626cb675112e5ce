// Stored settings: integers and strings by key, kept across launches in a JSON file in the data
// folder ("settings.json"). An absent key reads 0 or the empty string. The file is read with its
// size and nesting capped; a file that cannot be opened is left alone and nothing is saved over
// it in that run, a file of bad content is moved aside. Two copies of the game may share the
// file: a save writes only the keys this copy changed, into the file as it is at that moment
// (read again under the data folder's lock), so the other copy's changes stay.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace astro {

/// What a stored value of one key must be; the game gives one per key it stores.
struct SettingRule {
  std::string key;
  std::function<bool(const nlohmann::json&)> valid;
  std::string expected;                      ///< for the log line: "a whole number", "en-US, pt-BR or es-ES"
  std::function<nlohmann::json()> fallback;  ///< the value used instead of a bad one
};

/// True for a JSON whole number that fits a 32-bit int.
bool isInt32(const nlohmann::json& value);

class Settings {
 public:
  /// The settings of the current data folder (re-read when the data folder changes).
  static Settings& instance();

  int getInt(std::string_view key, int fallback = 0);
  std::string getString(std::string_view key, const std::string& fallback = "");
  bool hasKey(std::string_view key);
  /// A set that changes a value writes the file at once (temporary file, flush, rename), unless
  /// a Batch is open; a set to the value already held writes nothing.
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, const std::string& value);
  /// A stored value of any JSON type (null when absent), and storing one.
  nlohmann::json getValue(std::string_view key);
  void setValue(std::string_view key, nlohmann::json value);
  void deleteKey(std::string_view key);
  /// Every stored value, as the file holds them.
  const nlohmann::json& all();
  std::filesystem::path path();

  /// While one lives, sets and deletes are kept and written together, once, when the last
  /// Batch ends: a screen that changes five keys makes one write.
  class Batch {
   public:
    explicit Batch(Settings& settings = Settings::instance());
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Settings& settings_;
  };

  /// The stored values in a settings file's text: a JSON object nested at most 16 deep. Nothing
  /// on a fault, with problem set to "WHERE[:LINE:COLUMN]: what is wrong".
  static std::optional<nlohmann::json> parse(std::string_view text, const std::string& where, std::string& problem);

  /// Forgets what was read so the next access reads the file again (tests, a data-folder change).
  void reload();

  /// The rules stored values are checked against when the file is read. A value of the wrong
  /// type or out of range is replaced by its rule's fallback, and one error line names every
  /// such key: "SETTINGS INVALID FILE: \"KEY\" is VALUE, not EXPECTED; ...; using the defaults".
  void setRules(std::vector<SettingRule> rules);

 private:
  void ensureLoaded();
  void applyRules();
  void change(std::string_view key, std::optional<nlohmann::json> value);
  void save();
  // What reading the file found: values, nothing, a file out of reach (left alone, logged, no
  // saving in this run) or one of bad content (problem says what).
  enum class Stored { Read, Missing, OutOfReach, Bad };
  Stored readStored(nlohmann::json& values, std::string& problem);
  void moveBadFileAside(const std::string& problem);

  nlohmann::json values_ = nlohmann::json::object();
  // Keys this copy set (a value) or deleted (nothing) since its last write.
  std::map<std::string, std::optional<nlohmann::json>, std::less<>> changed_;
  int batchDepth_ = 0;
  std::vector<SettingRule> rules_;
  std::string loadedFor_;
  bool loaded_ = false;
  bool saving_ = true;  // false while a file that could not be read or moved aside is in the way
};

}  // namespace astro
