// The scene's world pass: cameras, renderers, lights and particle effects, drawn in sorting
// order through the main camera, then lit. Drawn at order 0; the user interface draws after it
// with a higher order and is not lit.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/SceneSystem.h"
#include "platform/render/Color.h"
#include "platform/render/RenderStats.h"
#include "platform/render/detail/TextureStore.h"

namespace astro {

class Camera;
class Light2D;
class ParticleSystem;
class Renderer;
class Scene;

class RenderSystem : public SceneSystem {
 public:
  /// The world's place among the scene's systems; overlays drawn on top use a higher order.
  static constexpr int kOrder = 0;

  explicit RenderSystem(Scene& scene);

  /// Draws what physics moves between its last two steps (PhysicsWorld::motionShift), so motion
  /// is smooth at any display rate. Only drawing changes: off, every run plays the same.
  bool interpolation = true;

  int order() const override { return kOrder; }
  /// Particle effects move (scaled time).
  void animate(float dt) override;
  void render() override;
  bool paintsBackground() const override;

  /// The camera switched on with the lowest depth, or null.
  Camera* mainCamera() const;
  /// The first global light switched on, or null.
  Light2D* globalLight() const;
  /// The light factor per channel at a world point (1 where nothing lights or darkens it).
  glm::vec3 lightAt(glm::vec2 world) const;
  const RenderStats& stats() const { return stats_; }
  /// Scaled frame copies held for the software renderer (by the run's texture store).
  std::size_t cachedFrames() const;

  /// Frees the pictures drawn with this renderer. Call it before destroying a renderer that
  /// has been drawn with (SoftwareTarget and the window loop do so themselves).
  static void forgetRenderer(SDL_Renderer* renderer) { detail::TextureStore::forgetRenderer(renderer); }

  // Components register themselves while they are on.
  void add(Renderer& renderer);
  void remove(Renderer& renderer);
  void add(Camera& camera);
  void remove(Camera& camera);
  void add(Light2D& light);
  void remove(Light2D& light);

 private:
  struct Entry {
    int layer;
    int order;
    float z;
    std::uint64_t registration;
    Renderer* renderer;
  };
  glm::vec3 ambient() const;

  Scene& scene_;
  std::vector<Renderer*> renderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Camera*> cameras_;
  std::vector<Light2D*> lights_;
  std::vector<Entry> visible_;
  std::uint64_t nextRegistration_ = 1;

  RenderStats stats_;
};

}  // namespace astro
