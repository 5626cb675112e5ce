// State machine lookups and loading controllers from files, shared while in use.
#include "platform/animation/AnimatorController.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/animation/detail/ControllerReader.h"
#include "platform/base/Assets.h"
#include "platform/base/OutsideFile.h"
#include "platform/engine/Log.h"

namespace astro {

using nlohmann::json;

namespace {

// Turns a controller name into a parsed state machine that its users share, and answers lookups on
// it. A load tries this map first, then finds the file, reads its bytes and hands them to the
// parser, and stores the result here. The map holds weak pointers, so it keeps no controller
// alive: once the last holder lets go, the next load reads the file again and overwrites the
// expired entry.
std::map<std::string, std::weak_ptr<const AnimatorController>, std::less<>>& cache() {
  static std::map<std::string, std::weak_ptr<const AnimatorController>, std::less<>> c;
  return c;
}

}  // namespace

// A linear search that is case-sensitive; with duplicate names the lowest index wins, and -1 means
// none.
int AnimatorController::findState(std::string_view stateName) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::findParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

// The fallback of 1 also covers an index out of range, so the result is above zero and can divide
// a time.
float AnimatorController::stateLength(int state) const {
  if (state < 0 || state >= static_cast<int>(states_.size())) return 1.0f;
  int clip = states_[static_cast<size_t>(state)].clip;
  if (clip < 0) return 1.0f;
  float length = clips_[static_cast<size_t>(clip)].length;
  return length > 0.0f ? length : 1.0f;
}

std::shared_ptr<AnimatorController> AnimatorController::parse(const std::string& jsonText, std::string name) {
  std::string error;
  std::optional<json> parsed = parseOutsideJson(jsonText, name, error);
  // Bad JSON leaves as an exception, which load turns into a log line and null.
  if (!parsed) throw std::runtime_error(error);
  const json& doc = *parsed;
  auto controller = std::make_shared<AnimatorController>();
  controller->name_ = std::move(name);
  detail::readController(*controller, doc);
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view name) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) {
    if (auto alive = it->second.lock()) return alive;
  }
  // Silences only repeated messages: a failed name is still looked up and read again on each call.
  static std::set<std::string, std::less<>> reported;
  std::filesystem::path path(name);
  std::error_code ec;
  if (!path.is_absolute()) {
    // The name with ".json" added wins over a file called exactly by the name.
    path = assetPath(std::string(name) + ".json");
    if (path.empty()) path = assetPath(name);
  } else if (!std::filesystem::is_regular_file(path, ec)) {
    path.clear();
  }
  if (path.empty()) {
    if (reported.insert(std::string(name)).second) log::error(fmt::format("ANIMATION NOT FOUND: \"{}\"", name));
    return nullptr;
  }
  OutsideFile body = readOutsideFile(path, kMaxIndexBytes);
  if (!body.read()) {
    if (reported.insert(std::string(name)).second) log::error("ANIMATION " + body.error);
    return nullptr;
  }
  try {
    std::shared_ptr<const AnimatorController> controller = parse(body.bytes, std::string(name));
    // Reached only after a successful parse, so failures are never cached.
    c[std::string(name)] = controller;
    return controller;
  } catch (const std::exception& e) {
    if (reported.insert(std::string(name)).second) log::error(fmt::format("ANIMATION {}: {}", path.string(), e.what()));
    return nullptr;
  }
}

}  // namespace astro
