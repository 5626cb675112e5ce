// Stored settings: integers and strings by key, kept across launches in a JSON file in the data
// folder ("settings.json"). An absent key reads 0 or the empty string.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace astro {

class Settings {
 public:
  /// The settings of the current data folder (re-read when the data folder changes).
  static Settings& instance();

  int getInt(std::string_view key, int fallback = 0);
  std::string getString(std::string_view key, const std::string& fallback = "");
  bool hasKey(std::string_view key);
  /// Every set writes the file at once (temporary file, flush, rename).
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, const std::string& value);
  void deleteKey(std::string_view key);
  /// Every stored value, as the file holds them.
  const nlohmann::json& all();
  std::filesystem::path path();

  /// Forgets what was read so the next access reads the file again (tests, a data-folder change).
  void reload();

 private:
  void ensureLoaded();
  void save();

  nlohmann::json values_ = nlohmann::json::object();
  std::string loadedFor_;
  bool loaded_ = false;
};

}  // namespace astro
