// Culling, sorting, drawing and the light pass of the world.
#include "platform/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/detail/LightPass.h"
#include "platform/render/detail/Painter.h"

namespace astro {

namespace {
// Keeps the lists of a scene's renderers, cameras, lights and particle effects and turns them into
// a frame. The lists hold plain pointers, so a component must be removed before it is destroyed.
// animate() moves the effects, which also updates the bounds that render() culls them by. render()
// then picks the camera, sorts what it sees, clears the background where needed, draws back to
// front, and applies the lights last, over the finished picture.
template <class T>
void erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

RenderSystem::RenderSystem(Scene& scene) : scene_(scene) {}

std::size_t RenderSystem::cachedFrames() const {
  SDL_Renderer* renderer = scene_.engine().renderer();
  return renderer ? detail::TextureStore::of(renderer).scaledCount() : 0;
}

void RenderSystem::add(Renderer& renderer) {
  // Adding twice changes nothing: the renderer keeps its number and is drawn once. Removing and
  // adding it again gives a higher number, which puts it in front of its ties.
  if (std::find(renderers_.begin(), renderers_.end(), &renderer) != renderers_.end()) return;
  renderer.registration = nextRegistration_++;
  renderers_.push_back(&renderer);
  if (auto* p = dynamic_cast<ParticleSystem*>(&renderer)) particles_.push_back(p);
}

void RenderSystem::remove(Renderer& renderer) {
  erase(renderers_, &renderer);
  if (auto* p = dynamic_cast<ParticleSystem*>(&renderer)) erase(particles_, p);
}

void RenderSystem::add(Camera& camera) {
  if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}
void RenderSystem::remove(Camera& camera) {
  erase(cameras_, &camera);
}
void RenderSystem::add(Light2D& light) {
  if (std::find(lights_.begin(), lights_.end(), &light) == lights_.end()) lights_.push_back(&light);
}
void RenderSystem::remove(Light2D& light) {
  erase(lights_, &light);
}

Camera* RenderSystem::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    // The comparison is strict, so among cameras of equal depth the one added first wins.
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

Light2D* RenderSystem::globalLight() const {
  for (Light2D* l : lights_) {
    if (l->type == Light2D::Type::Global) return l;
  }
  return nullptr;
}

glm::vec3 RenderSystem::ambient() const {
  const Light2D* global = globalLight();
  if (!global) return glm::vec3(1.0f);
  return glm::vec3(global->color.r, global->color.g, global->color.b) * global->intensity;
}

glm::vec3 RenderSystem::lightAt(glm::vec2 world) const {
  std::vector<detail::PointLight> points;
  for (const Light2D* l : lights_) {
    // Takes every point light, near or far, where render() first drops those out of view.
    if (l->type == Light2D::Type::Point) points.push_back(detail::pointLightOf(*l));
  }
  return detail::lightAt(world, ambient(), points);
}

void RenderSystem::animate(float dt) {
  // A copy: nothing here runs game code, but a system may be added to while effects move.
  std::vector<ParticleSystem*> moving = particles_;
  for (ParticleSystem* p : moving) p->simulate(dt);
}

bool RenderSystem::paintsBackground() const {
  const Camera* camera = mainCamera();
  return camera && camera->background;
}

void RenderSystem::render() {
  SDL_Renderer* renderer = scene_.engine().renderer();
  if (!renderer) return;
  detail::TextureStore& store = detail::TextureStore::of(renderer);
  // Reset before the camera check, so a frame without a camera reports nothing drawn instead of
  // the previous frame's counts.
  stats_ = RenderStats{};
  stats_.renderers = static_cast<int>(renderers_.size());
  Camera* camera = mainCamera();
  if (!camera) return;

  detail::Painter painter(renderer, store, *camera, stats_);
  const Bounds& view = painter.view();
  visible_.clear();
  for (Renderer* r : renderers_) {
    if (!r->bounds().intersects(view)) {
      ++stats_.culled;
      continue;
    }
    visible_.push_back({r->sortingLayerIndex(), r->sortingOrder, r->transform().position().z, r->registration, r});
  }
  // Registration numbers are unique within this system, so they settle every tie. std::sort does
  // not keep equal entries in order, and without them overlapping renderers of the same layer,
  // order and z could swap places between frames.
  std::sort(visible_.begin(), visible_.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.registration < b.registration;
  });
  stats_.drawn = static_cast<int>(visible_.size());
  // While this is null, every renderer is drawn with a shift of zero, at its own position.
  const PhysicsWorld* physics = interpolation ? scene_.findSystem<PhysicsWorld>() : nullptr;
  if (camera->background) {
    // Not under a first layer that covers the whole view opaquely (a level's far stars): a
    // window-sized clear is a tenth of a software frame.
    Renderer* first = visible_.empty() ? nullptr : visible_.front().renderer;
    // Coverage has to be judged at the place where the renderer will be drawn, so it gets the same
    // shift as in the drawing loop below; a shifted picture may leave an edge of the view bare.
    if (first && physics) painter.setShift(physics->motionShift(first->gameObject()));
    const bool covered = first && first->coversView(painter);
    painter.setShift(glm::vec2(0.0f));
    stats_.cleared = !covered;
    if (!covered) {
      const Color& c = *camera->background;
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, toByte(c.r), toByte(c.g), toByte(c.b), 255);
      SDL_RenderClear(renderer);
    }
  }
  for (const Entry& e : visible_) {
    // The painter keeps its shift until the next call, so it is set anew for each renderer, or one
    // object's motion would carry over to the next.
    if (physics) painter.setShift(physics->motionShift(e.renderer->gameObject()));
    e.renderer->draw(painter);
  }
  painter.setShift(glm::vec2(0.0f));

  std::vector<detail::PointLight> points;
  bool anyLight = false;
  for (const Light2D* l : lights_) {
    anyLight = true;
    // Lights that cannot change the view are dropped here, which lets the test below skip the
    // whole pass.
    if (l->type != Light2D::Type::Point || l->intensity == 0.0f || !l->bounds().intersects(view)) continue;
    points.push_back(detail::pointLightOf(*l));
  }
  stats_.lights = static_cast<int>(points.size());
  glm::vec3 amb = ambient();
  // The pass is skipped when it would change nothing: no point light in view and an ambient of
  // exactly 1. A white global light at intensity 0.5 gives an ambient of 0.5, so the pass runs
  // even without point lights.
  if (anyLight && (!points.empty() || amb != glm::vec3(1.0f))) {
    stats_.lightPass = true;
    detail::applyLights(renderer, store.directTarget(), store, *camera, amb, points);
  }
}

}  // namespace astro
