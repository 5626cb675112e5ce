// Camera maths: the visible area and the world/screen conversions.
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"

namespace astro {

namespace {
constexpr float kSmallestSize = 1e-3f;  // world units; a size of 0 would divide by zero
}

glm::vec2 Camera::viewSize() const {
  // Clamped to at least 1 x 1, because aspect() and worldToViewport() divide by these sizes and
  // screenToWorld() divides by a scale made from the height.
  glm::ivec2 s = scene().engine().viewSize();
  return {std::max(s.x, 1), std::max(s.y, 1)};
}

float Camera::aspect() const {
  glm::vec2 s = viewSize();
  return s.x / s.y;
}

float Camera::shapeFactor() const {
  const float shape = aspect();
  // With minAspect 1.6 and an 800 x 1000 window (shape 0.8) the factor is 2: at orthographicSize 5
  // the view is 20 units high and 16 wide, the width that a shape of 1.6 gives at height 10.
  return minAspect > shape ? minAspect / shape : 1.0f;
}

float Camera::visibleHalfHeight() const {
  return std::max(orthographicSize, kSmallestSize) * shapeFactor();
}

float Camera::pixelsPerUnit() const {
  return viewSize().y / (2.0f * visibleHalfHeight());
}

glm::vec2 Camera::center() const {
  return glm::vec2(transform().position());
}

Bounds Camera::visibleArea() const {
  float h = 2.0f * visibleHalfHeight();
  return Bounds::fromCenterSize(center(), {h * aspect(), h});
}

glm::vec2 Camera::worldToScreen(const glm::vec3& world) const {
  glm::vec2 s = viewSize();
  float ppu = pixelsPerUnit();
  glm::vec2 c = center();
  // Screen y runs down while world y runs up, hence the minus. In a 1920 x 1080 view at size 5 the
  // scale is 108, so a point one unit above the centre lands at y 540 - 108 = 432.
  return {s.x * 0.5f + (world.x - c.x) * ppu, s.y * 0.5f - (world.y - c.y) * ppu};
}

glm::vec3 Camera::screenToWorld(glm::vec2 pixels, float z) const {
  glm::vec2 s = viewSize();
  float ppu = pixelsPerUnit();
  glm::vec2 c = center();
  // Exact inverse of worldToScreen(); z passes through untouched, since the view is orthographic.
  return {c.x + (pixels.x - s.x * 0.5f) / ppu, c.y - (pixels.y - s.y * 0.5f) / ppu, z};
}

glm::vec2 Camera::worldToViewport(const glm::vec3& world) const {
  glm::vec2 px = worldToScreen(world);
  glm::vec2 s = viewSize();
  return {px.x / s.x, 1.0f - px.y / s.y};
}

glm::vec3 Camera::viewportToWorld(glm::vec2 viewport, float z) const {
  glm::vec2 s = viewSize();
  return screenToWorld({viewport.x * s.x, (1.0f - viewport.y) * s.y}, z);
}

Camera* Camera::main(Scene& scene) {
  return scene.system<RenderSystem>().mainCamera();
}

void Camera::onEnable() {
  scene().system<RenderSystem>().add(*this);
}

void Camera::onDisable() {
  // Unlike onEnable(), this allows for a scene that has no render system to leave.
  if (auto* system = scene().findSystem<RenderSystem>()) system->remove(*this);
}

}  // namespace astro
