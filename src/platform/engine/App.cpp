// What the game plugs into a run, and the state file's object. The run itself (command line,
// headless runner, window, frame loop) is in platform/app/.
#include "platform/engine/App.h"

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/detail/AppRegistry.h"

namespace astro {

// Keeps what the game plugs into a run in one registry, filled through the App functions: the add
// functions append in call order, the set functions replace the earlier value. The registry is a
// static local built on first use, so code that registers during static initialization finds it
// ready. stateOf calls the registered sections to complete the state object.
AppRegistry& appRegistry() {
  static AppRegistry r;
  return r;
}

void App::addOption(ExtraOption option) {
  appRegistry().options.push_back(std::move(option));
}
void App::addCommand(ExtraCommand command) {
  appRegistry().commands.push_back(std::move(command));
}
void App::setDefaultScene(std::string name) {
  appRegistry().defaultScene = std::move(name);
}
void App::addStateSection(std::string name, std::function<std::optional<nlohmann::json>(Engine&)> fn) {
  appRegistry().sections.emplace_back(std::move(name), std::move(fn));
}
void App::addEventHook(std::function<void(Engine&, const SDL_Event&)> hook) {
  appRegistry().eventHooks.push_back(std::move(hook));
}
void App::setLevelLoader(std::function<bool(Engine&, const std::string&)> loader) {
  appRegistry().levelLoader = std::move(loader);
}
void App::setGameSetup(std::function<void(Engine&)> setup) {
  appRegistry().setup = std::move(setup);
}

nlohmann::json App::stateOf(Engine& engine) {
  nlohmann::json state = nlohmann::json::object();
  state["scene"] = engine.scene().name();
  state["frame"] = engine.time().drawnFrames;
  state["time"] = engine.time().unscaledTime;
  state["scaledTime"] = engine.time().time;
  state["timeScale"] = engine.timeScale();
  // Sections come after the fixed fields, so one named "frame" would replace that field, and of
  // two with the same name the later wins.
  for (const auto& [name, fn] : appRegistry().sections) {
    try {
      // The key is made only after the function has returned a value, so an empty result or an
      // exception leaves no key, and the loop goes on to the next section.
      if (auto section = fn(engine)) state[name] = std::move(*section);
    } catch (const std::exception& e) {
      log::error(fmt::format("STATE SECTION {} FAILED {}", name, e.what()));
    }
  }
  return state;
}

}  // namespace astro
