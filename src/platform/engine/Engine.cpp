// The frame loop and scene loading.
#include "platform/engine/Engine.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cassert>

#include "platform/engine/Log.h"

namespace astro {

namespace {
Engine* g_current = nullptr;
constexpr double kFixedEpsilon = 1e-7;
// A frame this much short of a whole game step still runs it: float frame times never add up
// exactly (seven frames at 144 Hz against three steps).
constexpr double kStepEpsilon = 1e-6;
}  // namespace

// Engines nest: each remembers the one that was current before it and puts it back when destroyed,
// so they must be destroyed in reverse order of creation.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  scene_ = std::make_unique<Scene>(*this);
}

Engine::~Engine() {
  // The scene goes while g_current still points here, so code run by its teardown can call
  // current().
  scene_.reset();
  g_current = previous_;
}

Engine& Engine::current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

bool Engine::exists() {
  return g_current != nullptr;
}

void Engine::setTimeScale(float scale) {
  time_.timeScale = scale < 0.0f ? 0.0f : scale;
}

void Engine::registerScene(std::string name, SceneBuilder build) {
  scenes_[std::move(name)] = std::move(build);
}

void Engine::registerScenePreparer(std::string name, std::function<void()> prepare) {
  preparers_[std::move(name)] = std::move(prepare);
}

void Engine::prepareScene(std::string_view name) {
  if (auto it = preparers_.find(name); it != preparers_.end() && it->second) it->second();
}

bool Engine::hasScene(std::string_view name) const {
  return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [name, build] : scenes_) out.push_back(name);
  return out;
}

void Engine::loadScene(std::string name) {
  if (!hasScene(name)) {
    log::error(fmt::format("SCENE NOT FOUND: \"{}\"", name));
    return;
  }
  // A later request before the load happens replaces this one.
  pendingLoad_ = std::move(name);
}

bool Engine::loadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log::error(fmt::format("SCENE NOT FOUND: \"{}\"", name));
    return false;
  }
  SceneBuilder build = it->second;  // a copy: the builder may register scenes
  performLoad(name, build);
  return true;
}

void Engine::loadSceneNow(const std::string& name, const SceneBuilder& build) {
  performLoad(name, build);
}

void Engine::keepAcrossLoads(GameObject& object) {
  if (object.transform().parent()) object.transform().setParent(nullptr, true);
  for (const auto& k : kept_) {
    if (k.get() == &object) return;
  }
  kept_.emplace_back(&object);
}

void Engine::performLoad(const std::string& name, const SceneBuilder& build) {
  pendingLoad_.reset();
  std::vector<GameObject*> kept;
  for (const auto& k : kept_) {
    if (GameObject* o = k.get(); o && !o->destroyed()) kept.push_back(o);
  }
  std::erase_if(kept_, [](const Handle<GameObject>& h) { return !h; });
  // Every object of the old scene is gone before the first one of the new scene is made.
  scene_->unload(kept, name);
  // The new scene's systems do not know the kept objects yet.
  std::vector<Transform*> stack;
  for (GameObject* o : kept) stack.push_back(&o->transform());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    for (const auto& c : t->gameObject().components()) {
      if (c->isActiveAndEnabled()) c->onKeptAcrossLoad();
    }
    for (Transform* child : t->children()) stack.push_back(child);
  }
  fixedAccumulator_ = 0;
  time_.fixedStepFraction = 0;
  freshScene_ = true;
  Scene::BuildScope scope(*scene_);
  if (build) build(*scene_);
}

void Engine::postToMainThread(std::function<void()> work) {
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(work));
}

void Engine::drainMainThread() {
  {
    std::lock_guard lock(queueMutex_);
    if (queue_.empty()) return;
    // Swapped under the lock but run outside it: work may post more work without deadlock, and
    // that runs at the next drain.
    running_.swap(queue_);
  }
  for (auto& work : running_) {
    if (work) work();
  }
  running_.clear();
}

float Engine::randomRange(float min, float max) {
  if (max < min) std::swap(min, max);
  return std::uniform_real_distribution<float>(min, max)(rng_);
}

int Engine::randomRange(int min, int maxExclusive) {
  // The upper bound is left out: (0, 3) gives 0, 1 or 2, and an empty range gives min.
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(rng_);
}

bool Engine::frame(float unscaledSeconds, bool draw) {
  ++time_.drawnFrames;
  stepAccumulator_ += unscaledSeconds;
  const float step = static_cast<float>(Time::kStepSeconds);
  int steps = 0;
  bool drawn = false;
  while (stepAccumulator_ + kStepEpsilon >= step && steps < Time::kMaxStepsPerFrame) {
    stepAccumulator_ -= step;
    ++steps;
    // Only the frame's last step draws: what the display shows is the newest game state.
    const bool last = stepAccumulator_ + kStepEpsilon < step || steps == Time::kMaxStepsPerFrame;
    drawn = runStep(step, draw && last) || drawn;
  }
  if (steps == Time::kMaxStepsPerFrame && stepAccumulator_ >= step) {
    stepAccumulator_ = 0;  // too far behind: drop the backlog rather than spiral
  }
  // A frame between two steps (a display faster than the game) shows the last step again, unless
  // a scene was built since and has not had its first step (its behaviours have not started).
  if (steps == 0 && draw && renderer_ && !freshScene_) {
    render();
    drawn = true;
  }
  return drawn;
}

void Engine::render() {
  Scene& s = *scene_;
  // Cleared once: a camera with a background colour clears the view itself (a window-sized
  // clear is a tenth of a software frame).
  if (!s.paintsBackground()) {
    SDL_SetRenderDrawColor(renderer_, 8, 10, 24, 255);
    SDL_RenderClear(renderer_);
  }
  s.runRender();
}

bool Engine::runStep(float unscaledSeconds, bool draw) {
  freshScene_ = false;
  if (beforeFrame_) beforeFrame_(*this);
  time_.unscaledDeltaTime = unscaledSeconds;
  time_.deltaTime = unscaledSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledSeconds;
  ++time_.frameCount;

  input_.beginFrame();
  Scene& s = *scene_;
  s.runBeginFrame();
  drainMainThread();
  s.runStarts();

  fixedAccumulator_ += time_.deltaTime;
  int steps = 0;
  const float frameDelta = time_.deltaTime;
  while (fixedAccumulator_ + kFixedEpsilon >= Time::kFixedDeltaTime && steps < Time::kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    time_.inFixedStep = true;
    time_.deltaTime = Time::kFixedDeltaTime;
    s.runFixedStep(Time::kFixedDeltaTime);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
  }
  if (steps == Time::kMaxFixedStepsPerFrame && fixedAccumulator_ > Time::kFixedDeltaTime) {
    fixedAccumulator_ = 0;  // too far behind: drop the backlog rather than spiral
  }
  time_.fixedStepFraction = static_cast<float>(std::clamp(fixedAccumulator_ / Time::kFixedDeltaTime, 0.0, 1.0));

  s.runUpdate();
  s.runSequencesAndTimers();
  s.runAnimate(time_.deltaTime);
  s.runLateUpdate();
  const bool drawn = draw && renderer_;
  if (drawn) render();
  s.sweep();
  input_.endFrame();
  if (pendingLoad_) {
    std::string name = *pendingLoad_;
    auto it = scenes_.find(name);
    if (it != scenes_.end()) {
      SceneBuilder build = it->second;
      performLoad(name, build);
    } else {
      pendingLoad_.reset();
    }
  }
  return drawn;
}

}  // namespace astro
