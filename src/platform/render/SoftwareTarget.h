// An off-screen render target drawn by SDL's software renderer: for headless screenshots, tests
// that read pixels, and the benchmark. No window and no display are needed.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/render/Color.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace astro {

class Engine;

class SoftwareTarget {
 public:
  /// A target of this size in pixels. directPixels lets the light pass work on the pixels
  /// themselves (the fast way); without it the pass blends a light map like any renderer.
  SoftwareTarget(int width, int height, bool directPixels = true);
  ~SoftwareTarget();
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  bool valid() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }
  glm::ivec2 size() const;

  /// Makes this the engine's render target (and the engine's view size this size); the engine
  /// lets go of it when this target goes.
  void attach(Engine& engine);
  /// Runs one drawn frame of the engine and finishes drawing.
  void drawFrame(Engine& engine, float seconds);
  /// The colour at a pixel (after finishing any queued drawing).
  Color pixel(int x, int y) const;
  /// The pixel as 0-255 components: {r, g, b, a}.
  glm::ivec4 pixelBytes(int x, int y) const;
  /// Writes a PNG; false after an error line naming the file.
  bool savePng(const std::string& path) const;

  /// The surface behind a software renderer made by a SoftwareTarget with direct pixels, or null.
  static SDL_Surface* directSurface(SDL_Renderer* renderer);

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Engine* attached_ = nullptr;
  bool direct_ = false;
};

}  // namespace astro
