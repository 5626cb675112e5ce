// A scene object: name, tag, layer, active flag, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace astro {

class Scene;

/// Made only by its scene (Scene::createObject, Scene::instantiate). Removal with destroy()
/// marks it and its children; they stay reachable until the end of the frame.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  ///< see Layers.h; 0 is "Default"

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }
  bool compareTag(std::string_view t) const { return tag == t; }

  /// Hides (false) or shows (true) the object and, through it, its children.
  void setActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (c->destroyed()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (c->destroyed()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  /// This object's component, else the first in its children, depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  /// This object's component, else the nearest in its parents.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject().getComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Removes the object and its children at the end of the frame, or after delay seconds of
  /// scaled time.
  void destroy(float delaySeconds = 0.0f);
  bool destroyed() const { return destroyed_; }

  const Lifetime& lifetime() const { return lifetime_; }
  Handle<GameObject> handle() { return Handle<GameObject>(this); }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children()) {
      child->gameObject().collectInChildren<T>(out, includeInactive);
    }
  }
  void attach(std::unique_ptr<Component> component);
  /// Brings this object's and its children's activity, and their components, in line with the
  /// active flags after a change that may have altered them.
  void refreshActivity();

  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime lifetime_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

}  // namespace astro
