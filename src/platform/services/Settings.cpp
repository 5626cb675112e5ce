// Loading and saving stored settings; an unreadable file is moved aside, never overwritten.
#include "platform/services/Settings.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"

namespace astro {

Settings& Settings::instance() {
  static Settings s;
  return s;
}

std::filesystem::path Settings::path() { return std::filesystem::path(dataFolder()) / "settings.json"; }

void Settings::reload() { loaded_ = false; }

void Settings::ensureLoaded() {
  if (loaded_ && loadedFor_ == dataFolder()) return;
  loaded_ = true;
  loadedFor_ = dataFolder();
  values_ = nlohmann::json::object();
  std::filesystem::path file = path();
  std::ifstream in(file, std::ios::binary);
  if (!in) return;  // no file yet: empty settings
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string problem;
  try {
    nlohmann::json parsed = nlohmann::json::parse(text.str());
    if (parsed.is_object()) {
      values_ = std::move(parsed);
      return;
    }
    problem = "not a JSON object";
  } catch (const nlohmann::json::parse_error& e) {
    problem = e.what();
  }
  std::string moveError;
  std::filesystem::path aside = moveAside(file, &moveError);
  if (aside.empty()) {
    log::error("SETTINGS UNREADABLE " + file.string() + ": " + problem + "; could not move it aside: " + moveError);
    // Keep it safe from being overwritten: stay in memory only for this run.
    loadedFor_ = "";
    return;
  }
  log::error("SETTINGS UNREADABLE " + file.string() + ": " + problem + "; kept as " + aside.string() +
             ", starting with empty settings");
}

void Settings::save() {
  if (loadedFor_.empty()) return;  // the unreadable file could not be moved aside
  std::string error;
  if (!writeFileAtomically(path(), values_.dump(2) + "\n", &error)) {
    log::error("SETTINGS NOT SAVED " + error);
  }
}

int Settings::getInt(std::string_view key, int fallback) {
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_number_integer()) return fallback;
  return it->get<int>();
}

std::string Settings::getString(std::string_view key, const std::string& fallback) {
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

bool Settings::hasKey(std::string_view key) {
  ensureLoaded();
  return values_.contains(key);
}

void Settings::setInt(std::string_view key, int value) {
  ensureLoaded();
  values_[std::string(key)] = value;
  save();
}

void Settings::setString(std::string_view key, const std::string& value) {
  ensureLoaded();
  values_[std::string(key)] = value;
  save();
}

void Settings::deleteKey(std::string_view key) {
  ensureLoaded();
  values_.erase(std::string(key));
  save();
}

const nlohmann::json& Settings::all() {
  ensureLoaded();
  return values_;
}

}  // namespace astro
