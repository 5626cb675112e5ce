// The base of everything attached to a scene object: behaviours, renderers, bodies, colliders.
#pragma once

#include "platform/engine/Handle.h"

namespace astro {

class GameObject;
class Transform;
class Scene;

/// A part of a scene object. The object owns it; it lives until the object is removed or the
/// component itself is removed (both take effect at the end of the frame).
///
/// Lifecycle hooks shared by every component (behaviours add their own, see Behaviour.h):
/// - awake(): once, when the component is added to an active object, or when its object first
///   becomes active. Objects built from a template are complete (all components present) first.
/// - onEnable() / onDisable(): whenever the component starts or stops taking part: its object
///   becomes active or inactive in the hierarchy, or the component is switched on or off.
/// - onDestroy(): once, when the component goes (end of frame), after onDisable.
/// - onKeptAcrossLoad(): on the components, switched on, of objects kept across a scene load,
///   once the old scene is gone and before the new one is built (engine services re-register).
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;

  /// Switched on (the default) or off. Off components get no frame hooks.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// On, on an object active in the hierarchy, not removed.
  bool isActiveAndEnabled() const;

  /// Marks the component for removal at the end of the frame.
  void destroy();
  bool destroyed() const { return destroyed_; }

  const Lifetime& lifetime() const { return lifetime_; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onKeptAcrossLoad() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  Lifetime lifetime_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // onEnable delivered and not yet undone by onDisable
  bool destroyed_ = false;
};

}  // namespace astro
