// What the game hands the runner before a run (App's add and set calls): options, commands, the
// first scene, state sections, event hooks, the level loader and the set-up. The runner in
// platform/app/ reads it.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/App.h"

namespace astro {

struct AppRegistry {
  std::vector<ExtraOption> options;
  std::vector<ExtraCommand> commands;
  std::string defaultScene;
  std::vector<std::pair<std::string, std::function<std::optional<nlohmann::json>(Engine&)>>> sections;
  std::vector<std::function<void(Engine&, const SDL_Event&)>> eventHooks;
  std::function<bool(Engine&, const std::string&)> levelLoader;
  std::function<void(Engine&)> setup;
};

AppRegistry& appRegistry();

}  // namespace astro
