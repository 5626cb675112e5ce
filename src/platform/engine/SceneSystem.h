// Per-scene engine services (physics world, renderer, animators) that the frame loop drives.
#pragma once

namespace astro {

class GameObject;

/// A service that lives as long as one scene and takes part in the frame. Made on first use by
/// Scene::system<T>(); all of a scene's systems go when the scene is unloaded, after its objects.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Lower runs first in every phase.
  virtual int order() const { return 0; }
  /// Frame phase 1: right after the OS events and input are latched, before any start().
  virtual void beginFrame() {}
  /// Frame phase 4: after every behaviour's fixedUpdate in each fixed step (dt = 0.02).
  virtual void fixedStep(float /*dt*/) {}
  /// Frame phase 7: after sequences and timers (dt = scaled frame time).
  virtual void animate(float /*dt*/) {}
  /// Frame phase 9, only on frames that are drawn.
  virtual void render() {}
  /// Whether render() starts by filling the whole view (a camera's background colour): the
  /// engine then does not clear it first.
  virtual bool paintsBackground() const { return false; }
  /// During the removal phase, before the object and its components are deleted.
  virtual void objectRemoved(GameObject&) {}
};

}  // namespace astro
