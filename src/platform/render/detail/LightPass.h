// The light pass: multiplies what the world pass drew by the light falling on each pixel.
#pragma once

#include <glm/glm.hpp>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace astro {
class Camera;
class Light2D;
}  // namespace astro

namespace astro::detail {

class TextureStore;

/// A point light reduced to what the pass needs.
struct PointLight {
  glm::vec2 position;
  float radius;
  float innerRadius;
  glm::vec3 strength;  ///< colour x intensity
};

PointLight pointLightOf(const Light2D& light);

/// The light factor, per channel, at a world point: ambient plus every point light on it.
glm::vec3 lightAt(glm::vec2 world, const glm::vec3& ambient, const std::vector<PointLight>& points);

/// Multiplies the drawn image by the light. Works on the pixels of a software target's surface
/// when one is given, else blends a light map over the image with the renderer's multiply mode.
/// Each channel's factor is capped at 2.
void applyLights(SDL_Renderer* renderer, SDL_Surface* directSurface, TextureStore& store, const Camera& camera,
                 const glm::vec3& ambient, const std::vector<PointLight>& points);

}  // namespace astro::detail
