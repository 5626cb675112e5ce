// Scene objects: components, activity and removal.
#include "platform/engine/GameObject.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Scene.h"

namespace astro {

// Handles the object and component side of activity and removal, while the scene runs the hooks.
// Attaching a component or changing a flag leads to the scene's componentActivityChanged. An
// object's activity is its own flag combined with its parent's result, cached and pushed down the
// tree by refreshActivity. Removal is marked or queued here and carried out by the scene's sweep.
GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() {
  // Components go before the transform links, so their destructors still see the hierarchy.
  components_.clear();
  lifetime_.end();
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner is set before registration, because registerComponent may run awake() at once.
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_->registerComponent(c);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivity();
}

void GameObject::refreshActivity() {
  Transform* parent = transform_.parent();
  // A child with activeSelf_ true under a hidden parent gives false; its own flag stays, so
  // showing the parent brings it back.
  bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed) {
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) scene_->componentActivityChanged(*components_[i]);
  }
  for (size_t i = 0; i < transform_.children().size(); ++i) {
    transform_.children()[i]->gameObject().refreshActivity();
  }
}

void GameObject::destroy(float delaySeconds) {
  scene_->destroy(*this, delaySeconds);
}

Transform& Component::transform() const {
  return object_->transform();
}
Scene& Component::scene() const {
  return object_->scene();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_) object_->scene().componentActivityChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::destroy() {
  if (destroyed_ || !object_) return;
  destroyed_ = true;
  Scene& s = object_->scene();
  // The destroyed_ check above lets a component enter this list only once.
  s.doomedComponents_.push_back(this);
  s.anyDoomed_ = true;
}

}  // namespace astro
