// A loaded scene: its objects, templates made into copies, removal, finding by tag, and the
// frame phases the engine runs over them.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneSystem.h"

namespace astro {

class Behaviour;
class Engine;

/// A template: the recipe of an object that copies are made from at run time. The build step
/// adds the object's components and children; awake() runs once the whole copy exists.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  /// A new empty object (active), optionally under a parent (keeping local values at zero).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// A copy of a template at a world position and rotation, optionally under a parent.
  GameObject& instantiate(const Prefab& prefab, const glm::vec3& position,
                          const glm::quat& rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);

  /// While a build scope is open, awake() waits until the outermost scope closes, so objects
  /// that are set up together see each other complete.
  class BuildScope {
   public:
    explicit BuildScope(Scene& s) : scene_(s) { ++scene_.buildDepth_; }
    ~BuildScope() { scene_.endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Scene& scene_;
  };

  // Finding. Objects marked for removal stay findable until the end of the frame.
  /// The first active object with this tag, or nullptr.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// The first active object with this name, or nullptr.
  GameObject* findByName(std::string_view name) const;
  /// Any object with this name, active or not.
  GameObject* findByNameIncludingInactive(std::string_view name) const;
  template <class T>
  T* findObjectOfType() const {
    for (const auto& o : objects_) {
      if (!o->activeInHierarchy()) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o->activeInHierarchy()) continue;
      for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  /// Marks an object and its children for removal at the end of this frame, or once delay
  /// seconds of scaled time have passed.
  void destroy(GameObject& object, float delaySeconds = 0.0f);

  /// The scene's system of this type, made on first use.
  template <class T>
  T& system() {
    if (T* found = findSystem<T>()) return *found;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    addSystem(std::type_index(typeid(T)), std::move(made));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    for (const auto& [type, sys] : systems_) {
      if (type == std::type_index(typeid(T))) return static_cast<T*>(sys.get());
    }
    return nullptr;
  }

  // Frame phases, in frame order (run by the engine).
  void runBeginFrame();
  void runStarts();
  void runFixedStep(float dt);
  void runUpdate();
  void runSequencesAndTimers();
  void runAnimate(float dt);
  void runLateUpdate();
  void runRender();
  /// Changes whenever a component is added to the scene or removed from it: what a system keeps
  /// about the scene's components is good while this stays.
  std::uint64_t componentsVersion() const { return componentsVersion_; }
  /// Whether one of the systems fills the whole view as it renders.
  bool paintsBackground() const;
  void sweep();
  /// Removes every object but the kept ones (hooks, sequences and timers end), then every
  /// system; the scene is then empty apart from those objects and takes the new name.
  void unload(const std::vector<GameObject*>& kept, std::string newName);

 private:
  friend class GameObject;
  friend class Component;
  void registerComponent(Component& c);
  void componentActivityChanged(Component& c);
  void endBuild();
  void addSystem(std::type_index type, std::unique_ptr<SceneSystem> sys);
  void removeNow(std::vector<GameObject*> doomed, std::vector<Component*> doomedComponents);
  template <class Fn>
  void forEachLiveBehaviour(Fn&& fn);

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> scratch_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  std::vector<Component*> doomedComponents_;
  struct DelayedRemoval {
    Handle<GameObject> object;
    double at;
  };
  std::vector<DelayedRemoval> delayed_;
  std::uint64_t componentsVersion_ = 0;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
  int buildDepth_ = 0;
  bool anyDoomed_ = false;
};

}  // namespace astro
