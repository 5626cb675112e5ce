// The engine: the clock, the one loaded scene, scenes by name, the frame loop, the objects kept
// across scene loads, work handed over from other threads, and the render target.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

struct SDL_Renderer;

namespace astro {

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this run (the most recently made one still alive).
  static Engine& current();
  static bool exists();

  const Time& time() const { return time_; }
  float timeScale() const { return time_.timeScale; }
  /// 1 in play, 0 freezes physics, waits and timers; frames (and "next frame" waits) go on.
  void setTimeScale(float scale);

  Scene& scene() { return *scene_; }
  Input& input() { return input_; }

  // Scenes ----------------------------------------------------------------------------------
  void registerScene(std::string name, SceneBuilder build);
  /// Work that readies a registered scene ahead of its load (its pictures decoding, say), run by
  /// prepareScene when a change to it begins.
  void registerScenePreparer(std::string name, std::function<void()> prepare);
  /// Runs the scene's preparer, if it has one; a scene change calls it as its wait begins.
  void prepareScene(std::string_view name);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  /// Loads a registered scene at the end of the current frame (the last request wins).
  void loadScene(std::string name);
  /// Loads at once (start-up, tests); never call from inside a frame.
  bool loadSceneNow(const std::string& name);
  /// Builds an unnamed-by-registry scene at once with this builder (levels played from a file).
  void loadSceneNow(const std::string& name, const SceneBuilder& build);
  const std::optional<std::string>& pendingLoad() const { return pendingLoad_; }
  /// Keeps a root object (and its children) across scene loads.
  void keepAcrossLoads(GameObject& object);

  // The frame -------------------------------------------------------------------------------
  /// Runs one displayed frame of unscaledSeconds real time: as many game steps (Time::kStepSeconds
  /// each, the whole frame order of docs/architecture.md) as that time holds, the remainder
  /// carried to the next frame. draw: draw the newest state (inside the last step, before its
  /// removals; a frame with no step draws the last one again). Returns whether it drew.
  bool frame(float unscaledSeconds, bool draw);
  /// Called at the start of every game step, before its phases (the input timeline).
  void setBeforeFrame(std::function<void(Engine&)> hook) { beforeFrame_ = std::move(hook); }

  // Threads ---------------------------------------------------------------------------------
  /// Hands work to the frame loop from any thread; it runs early in the next frame.
  void postToMainThread(std::function<void()> work);

  // Rendering target ------------------------------------------------------------------------
  SDL_Renderer* renderer() const { return renderer_; }
  /// The size of the drawable area in pixels.
  glm::ivec2 viewSize() const { return viewSize_; }
  void setRenderTarget(SDL_Renderer* renderer, glm::ivec2 size) {
    renderer_ = renderer;
    viewSize_ = size;
  }
  bool headless() const { return headless_; }
  void setHeadless(bool on) { headless_ = on; }

  // Random numbers (seeded by --seed, so runs repeat) -----------------------------------------
  void seed(unsigned value) { rng_.seed(value); }
  /// A float in [min, max].
  float randomRange(float min, float max);
  /// An int in [min, maxExclusive).
  int randomRange(int min, int maxExclusive);

  // Leaving ---------------------------------------------------------------------------------
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void performLoad(const std::string& name, const SceneBuilder& build);
  /// One game step of the frame order; draws when asked. Returns whether it drew.
  bool runStep(float unscaledSeconds, bool draw);
  void render();
  void drainMainThread();

  Time time_;
  double fixedAccumulator_ = 0;
  double stepAccumulator_ = 0;  // unscaled display time not yet run as game steps
  bool freshScene_ = true;      // a scene was built and has had no step yet
  std::unique_ptr<Scene> scene_;
  Input input_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::map<std::string, std::function<void()>, std::less<>> preparers_;
  std::optional<std::string> pendingLoad_;
  std::vector<Handle<GameObject>> kept_;
  std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> running_;
  std::function<void(Engine&)> beforeFrame_;
  SDL_Renderer* renderer_ = nullptr;
  glm::ivec2 viewSize_{1280, 720};
  bool headless_ = false;
  std::mt19937 rng_{0};
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

/// Shorthands for game code.
inline Engine& engine() {
  return Engine::current();
}
inline const Time& time() {
  return Engine::current().time();
}

}  // namespace astro
