// Loading and saving stored settings; a file of bad content is moved aside, never overwritten.
#include "platform/services/Settings.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

#include "platform/base/OutsideFile.h"
#include "platform/engine/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolder.h"
#include "platform/services/SaveLock.h"

namespace astro {

namespace {
// Settings are flat: a key and an int or a string. Far deeper nesting is not a settings file.
constexpr int kMaxSettingsDepth = 16;
}  // namespace

// Holds the settings as one JSON object in memory, shared through a single instance. Getters and
// setters first call ensureLoaded, which reads the file on the first access and again after a
// reload or a change of data folder. Loading ends with the stored values checked by the rules,
// with empty values, or with empty values and saving switched off. A setter changes the object and
// then rewrites the whole file, unless saving is off.
Settings& Settings::instance() {
  static Settings s;
  return s;
}

std::filesystem::path Settings::path() {
  return std::filesystem::path(dataFolder()) / "settings.json";
}

void Settings::reload() {
  // The old values stay in memory until the next access replaces them; changes that could not be
  // saved are lost then.
  loaded_ = false;
}

void Settings::setRules(std::vector<SettingRule> rules) {
  rules_ = std::move(rules);
  // Rules that arrive after loading are applied at once; earlier ones wait for ensureLoaded.
  if (loaded_) applyRules();
}

void Settings::ensureLoaded() {
  if (loaded_ && loadedFor_ == dataFolder()) return;
  loaded_ = true;
  loadedFor_ = dataFolder();
  saving_ = true;
  values_ = nlohmann::json::object();
  changed_.clear();
  if (!hasDataFolder()) {
    saving_ = false;  // kept in memory for this run only; the data folder's absence is told once
    return;
  }
  const std::filesystem::path file = path();
  for (const auto& left : removeLeftoverTemporaries(file))
    log::info("SETTINGS LEFTOVER TEMPORARY REMOVED " + left.string());
  std::string problem;
  switch (readStored(values_, problem)) {
    case Stored::Missing:     // no file yet: empty settings
    case Stored::OutOfReach:  // left as it is, and not saved over
      return;
    case Stored::Read:
      applyRules();
      return;
    case Stored::Bad:
      break;
  }
  moveBadFileAside(problem);
}

Settings::Stored Settings::readStored(nlohmann::json& values, std::string& problem) {
  const std::filesystem::path file = path();
  const OutsideFile read = readOutsideFile(file, kMaxSettingsBytes);
  switch (read.status) {
    case OutsideFile::Status::Missing:
      return Stored::Missing;
    case OutsideFile::Status::CannotRead:
      // The player's settings may be intact in there: leave the file alone, save nothing over it.
      log::error("SETTINGS UNREADABLE " + read.error + "; left as it is, and settings are not saved in this run");
      saving_ = false;
      return Stored::OutOfReach;
    case OutsideFile::Status::TooLarge:
      problem = read.error;
      return Stored::Bad;
    case OutsideFile::Status::Read:
      break;
  }
  auto parsed = parse(read.bytes, file.string(), problem);
  if (!parsed) return Stored::Bad;
  values = std::move(*parsed);
  return Stored::Read;
}

void Settings::moveBadFileAside(const std::string& problem) {
  std::string moveError;
  std::filesystem::path aside = moveAside(path(), &moveError);
  if (aside.empty()) {
    log::error("SETTINGS UNREADABLE " + problem + "; could not move it aside: " + moveError);
    // Keep it safe from being overwritten: stay in memory only for this run.
    saving_ = false;
    return;
  }
  log::error("SETTINGS UNREADABLE " + problem + "; kept as " + aside.string() + ", starting with empty settings");
}

std::optional<nlohmann::json> Settings::parse(std::string_view text, const std::string& where, std::string& problem) {
  auto parsed = parseOutsideJson(text, where, problem, kMaxSettingsDepth);
  if (parsed && !parsed->is_object()) {
    problem = where + ": not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

void Settings::applyRules() {
  std::string faults;
  for (const SettingRule& rule : rules_) {
    auto it = values_.find(rule.key);
    // An absent key is no fault: the getters answer it with the fallback their caller gave.
    if (it == values_.end() || rule.valid(*it)) continue;
    std::string shown = it->dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    faults += (faults.empty() ? "" : "; ") + fmt::format("\"{}\" is {}, not {}", rule.key, shown, rule.expected);
    *it = rule.fallback();
  }
  if (!faults.empty()) log::error("SETTINGS INVALID " + path().string() + ": " + faults + "; using the defaults");
}

void Settings::change(std::string_view key, std::optional<nlohmann::json> value) {
  ensureLoaded();
  auto it = values_.find(key);
  if (value ? (it != values_.end() && *it == *value) : it == values_.end()) return;  // nothing changes
  if (value) {
    values_[std::string(key)] = *value;
  } else {
    values_.erase(it);
  }
  changed_.insert_or_assign(std::string(key), std::move(value));
  save();
}

void Settings::save() {
  if (batchDepth_ > 0 || changed_.empty()) return;  // the batch's end writes
  if (!saving_) return;                             // the file in the way could not be read or moved aside
  const std::filesystem::path file = path();
  const SaveLock lock(file.parent_path());
  if (lock.refused()) {
    log::error("SETTINGS NOT SAVED " + lock.error() + "; tried again with the next change");
    return;
  }
  // The file as it is now: another copy of the game may have changed other keys since.
  nlohmann::json merged = values_;
  std::string problem;
  nlohmann::json stored;
  switch (readStored(stored, problem)) {
    case Stored::Missing:
      break;
    case Stored::OutOfReach:
      return;
    case Stored::Read:
      merged = std::move(stored);
      for (const auto& [key, value] : changed_) {
        if (value) {
          merged[key] = *value;
        } else {
          merged.erase(key);
        }
      }
      break;
    case Stored::Bad:
      moveBadFileAside(problem);
      if (!saving_) return;
      break;
  }
  std::string error;
  if (!writeFileAtomically(file, merged.dump(2) + "\n", &error)) {
    log::error("SETTINGS NOT SAVED " + error);
    return;  // the changes stay, for the next write
  }
  changed_.clear();
  if (merged != values_) {
    values_ = std::move(merged);
    applyRules();
  }
}

Settings::Batch::Batch(Settings& settings) : settings_(settings) {
  ++settings_.batchDepth_;
}

Settings::Batch::~Batch() {
  if (--settings_.batchDepth_ == 0) settings_.save();
}

bool isInt32(const nlohmann::json& value) {
  // Tested first because a huge unsigned value would wrap when read as int64: 18446744073709551615
  // would become -1 and pass. Here 2147483647 fits and 2147483648 does not.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!value.is_number_integer()) return false;
  const auto v = value.get<std::int64_t>();
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

int Settings::getInt(std::string_view key, int fallback) {
  ensureLoaded();
  auto it = values_.find(key);
  // A stored 3.0 counts as a float and the text "3" as a string, so both give the fallback.
  if (it == values_.end() || !isInt32(*it)) return fallback;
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
  change(key, nlohmann::json(value));
}

void Settings::setString(std::string_view key, const std::string& value) {
  change(key, nlohmann::json(value));
}

nlohmann::json Settings::getValue(std::string_view key) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? nlohmann::json() : *it;
}

void Settings::setValue(std::string_view key, nlohmann::json value) {
  change(key, std::move(value));
}

void Settings::deleteKey(std::string_view key) {
  change(key, std::nullopt);
}

const nlohmann::json& Settings::all() {
  ensureLoaded();
  // A reference to the live object: later setters and reloads show through it.
  return values_;
}

}  // namespace astro
