// Scene objects' lifecycle: awake, start, the frame phases, removal and unloading.
#include "platform/engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace astro {

namespace {
// Runs the life of a scene's objects and components. A new component awakes at once, or when the
// outermost build scope closes, as soon as its object is active. Behaviours wait in pendingStart_
// until runStarts finds them live, and only then do the update phases reach them. Removal first
// marks objects and lists components; sweep gathers them and removeNow runs the last hooks, clears
// the scene's pointers to them and frees them. Work that hooks can add to is repeated in passes up
// to a fixed limit.
constexpr double kRemovalEpsilon = 1e-6;
// Hooks that create more objects to start, or remove more in onDestroy, settle within this.
constexpr int kMaxSettlePasses = 16;

// A hook chain that never settles is a programmer's mistake; it is told, and the frame goes on.
void settleLimit(const char* step) {
  log::error(std::string("SETTLE LIMIT: ") + step + " did not settle in " + std::to_string(kMaxSettlePasses) +
             " passes; the rest waits");
}
}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

Scene::~Scene() {
  // Unloading here runs the last hooks while the scene's members still exist.
  unload({}, {});
}

GameObject& Scene::createObject(std::string objectName, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(objectName)));
  GameObject& o = *objects_.back();
  if (parent) o.transform().setParent(&parent->transform(), false);
  return o;
}

GameObject& Scene::instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
  // The scope stays open until the return, so awake() already sees the final position and
  // rotation.
  BuildScope scope(*this);
  GameObject& o = createObject(prefab.name, parent);
  if (prefab.build) prefab.build(o);
  o.transform().setPosition(position);
  o.transform().setRotation(rotation);
  return o;
}

void Scene::endBuild() {
  if (--buildDepth_ > 0) return;
  for (int pass = 0; pass < kMaxSettlePasses && !pendingAwake_.empty(); ++pass) {
    std::vector<Component*> batch;
    // The batch is taken out first, since an awake() may open a build scope of its own and fill
    // pendingAwake_ again.
    batch.swap(pendingAwake_);
    for (Component* c : batch) {
      if (!c->destroyed()) componentActivityChanged(*c);
    }
  }
  if (!pendingAwake_.empty()) settleLimit("awake");
}

void Scene::registerComponent(Component& c) {
  ++componentsVersion_;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    behaviours_.push_back(b);
    pendingStart_.push_back(b);
  }
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&c);
  } else {
    componentActivityChanged(c);
  }
}

void Scene::componentActivityChanged(Component& c) {
  GameObject& o = c.gameObject();
  if (buildDepth_ > 0 && !c.awoken_) return;  // awakes once the build closes
  // enabled_ is not asked here: a disabled component on an active object awakes but gets no
  // onEnable(). On a hidden object, awake() waits until the object is first shown.
  if (o.activeInHierarchy() && !c.awoken_ && !c.destroyed_) {
    // The flag is set before the hook, so a change of activity made inside awake() cannot run it a
    // second time.
    c.awoken_ = true;
    c.awake();
  }
  // Worked out after awake(), which may have disabled or destroyed the component or hidden its
  // object.
  bool shouldBeLive = c.awoken_ && !c.destroyed_ && c.enabled_ && o.activeInHierarchy();
  if (shouldBeLive && !c.live_) {
    c.live_ = true;
    c.onEnable();
  } else if (!shouldBeLive && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
  if (!o.activeInHierarchy()) {
    // Hiding an object ends the sequences of its behaviours.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) b->stopAllSequences();
  }
}

// objects_ keeps creation order, so of several matches the oldest wins.
GameObject* Scene::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && o->tag == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
  }
  return out;
}

GameObject* Scene::findByName(std::string_view objectName) const {
  for (const auto& o : objects_) {
    if (o->activeInHierarchy() && o->name == objectName) return o.get();
  }
  return nullptr;
}

GameObject* Scene::findByNameIncludingInactive(std::string_view objectName) const {
  for (const auto& o : objects_) {
    if (o->name == objectName) return o.get();
  }
  return nullptr;
}

void Scene::destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    // The entry holds a handle, so an object removed sooner just reads empty when sweep gets to
    // it.
    delayed_.push_back({object.handle(), engine_->time().time + delaySeconds});
    return;
  }
  if (object.destroyed_) return;
  object.destroyed_ = true;
  anyDoomed_ = true;
  for (Transform* child : object.transform().children()) destroy(child->gameObject(), 0.0f);
}

void Scene::addSystem(std::type_index type, std::unique_ptr<SceneSystem> sys) {
  systems_.emplace_back(type, std::move(sys));
  // The stable sort keeps systems of equal order in the order they were made.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
}

template <class Fn>
void Scene::forEachLiveBehaviour(Fn&& fn) {
  // Hooks may add behaviours, so the loop runs over a copy and newcomers wait for a later phase.
  // The phases share this one buffer, so a hook must not run another phase.
  scratch_.assign(behaviours_.begin(), behaviours_.end());
  for (Behaviour* b : scratch_) {
    // live_ is read at each turn, so a behaviour switched off by an earlier hook is skipped. One
    // that is only marked for removal still gets its calls until the sweep.
    if (b->live_ && b->started_) fn(*b);
  }
}

void Scene::runBeginFrame() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->beginFrame();
}

void Scene::runStarts() {
  bool startedInLastPass = false;
  // If start() of A creates B, B lands in pendingStart_ and starts in the next pass of this same
  // call. A pass that starts nothing ends the loop, so hidden or disabled behaviours don't use up
  // the passes.
  for (int pass = 0; pass < kMaxSettlePasses && !pendingStart_.empty(); ++pass) {
    std::vector<Behaviour*> batch;
    batch.swap(pendingStart_);
    bool startedAny = false;
    for (Behaviour* b : batch) {
      if (b->destroyed_ || b->started_) continue;
      if (!b->live_) {
        pendingStart_.push_back(b);  // starts once it is on and shown
        continue;
      }
      b->started_ = true;
      startedAny = true;
      b->start();
    }
    startedInLastPass = startedAny;
    if (!startedAny) break;
  }
  // Behaviours that wait because they are off or hidden are normal; only one that is ready and
  // still not started counts as unsettled.
  if (startedInLastPass && std::any_of(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Behaviour* b) { return b->live_ && !b->started_ && !b->destroyed_; })) {
    settleLimit("start");
  }
}

void Scene::runFixedStep(float dt) {
  // Behaviours go before the systems, so what fixedUpdate() sets is there for the same step.
  forEachLiveBehaviour([](Behaviour& b) { b.fixedUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->fixedStep(dt);
}

void Scene::runUpdate() {
  forEachLiveBehaviour([](Behaviour& b) { b.update(); });
}

void Scene::runSequencesAndTimers() {
  scratch_.assign(behaviours_.begin(), behaviours_.end());
  for (Behaviour* b : scratch_) {
    // live_ is not asked, so a disabled behaviour is still ticked; its sequences end when its
    // object is hidden.
    if (b->destroyed_) continue;
    b->tickSequences();
    b->tickTimers();
  }
}

void Scene::runAnimate(float dt) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->animate(dt);
}

void Scene::runLateUpdate() {
  forEachLiveBehaviour([](Behaviour& b) { b.lateUpdate(); });
}

void Scene::runRender() {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->render();
}

bool Scene::paintsBackground() const {
  for (const auto& [type, system] : systems_) {
    if (system->paintsBackground()) return true;
  }
  return false;
}

void Scene::sweep() {
  if (!delayed_.empty()) {
    const double now = engine_->time().time;
    for (auto& d : delayed_) {
      // The epsilon absorbs rounding in the clock: a removal due at 2.5 goes through at 2.4999995
      // instead of waiting another frame.
      if (GameObject* o = d.object.get(); o && now + kRemovalEpsilon >= d.at) {
        destroy(*o, 0.0f);
        d.object.reset();
      }
    }
    std::erase_if(delayed_, [](const DelayedRemoval& d) { return !d.object; });
  }
  for (int pass = 0; pass < kMaxSettlePasses && anyDoomed_; ++pass) {
    // Cleared before the hooks run, so anything they mark raises it again and gets another pass.
    anyDoomed_ = false;
    std::vector<GameObject*> doomed;
    for (const auto& o : objects_) {
      if (o->destroyed_) doomed.push_back(o.get());
    }
    // Objects put under a doomed parent after it was marked go with it.
    for (size_t i = 0; i < doomed.size(); ++i) {
      for (Transform* child : doomed[i]->transform().children()) {
        GameObject& c = child->gameObject();
        if (c.destroyed_) continue;
        c.destroyed_ = true;
        doomed.push_back(&c);
      }
    }
    std::vector<Component*> doomedComponents;
    doomedComponents.swap(doomedComponents_);
    removeNow(std::move(doomed), std::move(doomedComponents));
  }
  if (anyDoomed_) settleLimit("removal");
}

void Scene::removeNow(std::vector<GameObject*> doomed, std::vector<Component*> doomedComponents) {
  if (doomed.empty() && doomedComponents.empty()) return;
  ++componentsVersion_;
  for (GameObject* o : doomed) {
    for (const auto& c : o->components_) {
      // Components already marked came in with the list, so adding only the others keeps their
      // last hooks from running twice.
      if (!c->destroyed_) doomedComponents.push_back(c.get());
      c->destroyed_ = true;
    }
  }
  // Last hooks first, while everything is still in place.
  for (Component* c : doomedComponents) {
    if (c->live_) {
      c->live_ = false;
      c->onDisable();
    }
    // A component that never awoke, such as one on an object that was never shown, gets no
    // onDestroy().
    if (c->awoken_) c->onDestroy();
  }
  for (GameObject* o : doomed) {
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->objectRemoved(*o);
  }
  // These lists hold plain pointers, so the entries must go before the components are freed.
  std::unordered_set<const Component*> goneComponents(doomedComponents.begin(), doomedComponents.end());
  auto gone = [&](Behaviour* b) { return goneComponents.count(b) > 0; };
  std::erase_if(behaviours_, gone);
  std::erase_if(pendingStart_, gone);
  std::erase_if(pendingAwake_, [&](Component* c) { return goneComponents.count(c) > 0; });

  // Components removed on their own, from objects that stay.
  std::unordered_set<const GameObject*> goneObjects(doomed.begin(), doomed.end());
  for (Component* c : doomedComponents) {
    GameObject& owner = c->gameObject();
    if (goneObjects.count(&owner)) continue;
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  // Detach the doomed from surviving parents, then free them children first.
  for (GameObject* o : doomed) {
    // With B under A under a surviving P, and A and B doomed, only A is cut loose; B keeps its
    // link to A.
    Transform* parent = o->transform().parent();
    if (parent && !goneObjects.count(&parent->gameObject())) {
      auto& siblings = parent->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &o->transform()), siblings.end());
      o->transform().parent_ = nullptr;
    }
  }
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) { return goneObjects.count(p.get()) > 0; });
}

// Removes all but the kept trees, then the systems, which have to outlast the objects because
// removeNow reports each removed object to them.
void Scene::unload(const std::vector<GameObject*>& kept, std::string newName) {
  std::unordered_set<const GameObject*> keep;
  for (GameObject* k : kept) {
    // A kept object keeps its children.
    std::vector<Transform*> stack{&k->transform()};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      keep.insert(&t->gameObject());
      for (Transform* c : t->children()) stack.push_back(c);
    }
  }
  delayed_.clear();
  bool settled = false;
  for (int pass = 0; pass < kMaxSettlePasses && !settled; ++pass) {
    std::vector<GameObject*> doomed;
    // Gathered anew in each pass, because the last hooks may have created more objects.
    for (const auto& o : objects_) {
      if (!keep.count(o.get())) {
        o->destroyed_ = true;
        doomed.push_back(o.get());
      }
    }
    std::vector<Component*> doomedComponents;
    doomedComponents.swap(doomedComponents_);
    settled = doomed.empty() && doomedComponents.empty();
    if (settled) break;
    anyDoomed_ = false;
    removeNow(std::move(doomed), std::move(doomedComponents));
  }
  if (!settled) {
    // The last allowed pass may have removed everything without another pass to confirm it, so
    // what is left is checked before an error is logged.
    const bool left = !doomedComponents_.empty() || std::any_of(objects_.begin(), objects_.end(),
                                                                [&](const auto& o) { return !keep.count(o.get()); });
    if (left) settleLimit("unload");
  }
  anyDoomed_ = false;
  while (!systems_.empty()) systems_.pop_back();
  name_ = std::move(newName);
}

}  // namespace astro
