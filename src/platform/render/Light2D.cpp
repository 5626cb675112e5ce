// Light falloff and registration.
#include "platform/render/Light2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/RenderSystem.h"

namespace astro {

float Light2D::falloffAt(glm::vec2 worldPoint) const {
  if (type == Type::Global) return 1.0f;
  if (radius <= 0.0f) return 0.0f;
  float d = glm::length(worldPoint - glm::vec2(transform().position()));
  // Must come before the division below: past this test and the inner one, radius is greater than
  // inner, so the divisor is never zero.
  if (d >= radius) return 0.0f;
  float inner = std::clamp(innerRadius, 0.0f, radius);
  if (d <= inner) return 1.0f;
  float t = (d - inner) / (radius - inner);
  // Smooth fade without a visible edge at either end: with inner 2 and radius 4, distance 2.5
  // gives t = 0.25 and about 0.84.
  return 1.0f - t * t * (3.0f - 2.0f * t);
}

Bounds Light2D::bounds() const {
  return Bounds::fromCenterSize(glm::vec2(transform().position()), glm::vec2(2.0f * std::max(radius, 0.0f)));
}

void Light2D::onEnable() {
  scene().system<RenderSystem>().add(*this);
}

void Light2D::onDisable() {
  if (auto* system = scene().findSystem<RenderSystem>()) system->remove(*this);
}

}  // namespace astro
