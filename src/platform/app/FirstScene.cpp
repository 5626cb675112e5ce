// Choosing and loading a run's first scene.
#include "platform/app/FirstScene.h"

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/detail/AppRegistry.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiBuilder.h"

namespace astro {

namespace {

// The scene a watched level shows when its map cannot be loaded: the fault, until the next save.
void showLoadError(Engine& engine, const std::string& file, const std::string& message) {
  engine.loadSceneNow("LoadError", [&](Scene& scene) {
    GameObject& canvas = ui::createCanvas(scene, "loadErrorCanvas");
    ui::createPanel(canvas, "loadErrorPanel", ui::Layout::stretch()).color = {0.08f, 0.05f, 0.12f, 1.0f};
    ui::createText(canvas, "loadError", ui::Layout::stretch(60.0f),
                   fmt::format("{} cannot be loaded; it loads again when saved.\n\n{}", file, message), 26);
  });
}

}  // namespace

bool loadLevelFile(Engine& engine, const RunOptions& o) {
  // Must exist before the loader runs, as it gathers the errors that the fault scene shows.
  LogCapture capture;
  if (appRegistry().levelLoader(engine, o.level)) return true;
  if (!o.watch) return false;
  auto errors = capture.texts(LogLevel::Error);
  showLoadError(engine, o.level, errors.empty() ? std::string("(no message)") : errors.back());
  // True although the map failed: the fault scene is loaded, so the run goes on and waits for the
  // next save.
  return true;
}

bool loadFirstScene(Engine& engine, const RunOptions& o) {
  if (!o.level.empty()) {
    // loadLevelFile calls the loader without a check of its own, so its presence is settled here.
    if (appRegistry().levelLoader) return loadLevelFile(engine, o);
    log::error("LEVEL FILES CANNOT BE PLAYED IN THIS BUILD");
    return false;
  }
  if (!o.scene.empty()) return engine.loadSceneNow(o.scene);
  auto names = engine.sceneNames();
  // The default scene is used only if the engine has one of that name; otherwise the first of the
  // engine's names is taken. With no scenes at all the name stays empty and the result is false.
  const std::string& preferred = appRegistry().defaultScene;
  std::string first =
      !preferred.empty() && engine.hasScene(preferred) ? preferred : (names.empty() ? "" : names.front());
  return !first.empty() && engine.loadSceneNow(first);
}

}  // namespace astro
