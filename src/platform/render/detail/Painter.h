// Draws frames of atlases on the render target for one camera, through the run's texture store
// (which picks, per draw, the fastest way the renderer has).
#pragma once

#include <SDL.h>

#include <glm/glm.hpp>

#include "platform/render/Atlas.h"
#include "platform/render/Bounds.h"
#include "platform/render/Color.h"
#include "platform/render/RenderStats.h"
#include "platform/render/detail/TextureStore.h"

namespace astro {
class Camera;
}

namespace astro::detail {

/// A 2D affine map from a local frame to the world: world = origin + x * xAxis + y * yAxis.
struct ScreenAffine {
  glm::vec2 origin{0.0f};
  glm::vec2 xAxis{1.0f, 0.0f};
  glm::vec2 yAxis{0.0f, 1.0f};
  /// The plane-of-play part of an object's local-to-world matrix.
  static ScreenAffine fromMatrix(const glm::mat4& m);
  glm::vec2 apply(glm::vec2 local) const { return origin + local.x * xAxis + local.y * yAxis; }
};

class Painter {
 public:
  Painter(SDL_Renderer* renderer, TextureStore& store, const Camera& camera, RenderStats& stats);

  SDL_Renderer* renderer() const { return renderer_; }
  float pixelsPerUnit() const { return ppu_; }
  /// The world area in view.
  const Bounds& view() const { return view_; }
  glm::vec2 toScreen(glm::vec2 world) const {
    world += shift_;
    return {half_.x + (world.x - center_.x) * ppu_, half_.y - (world.y - center_.y) * ppu_};
  }
  /// Moves what is drawn next by this much, world units (a body's interpolated pose).
  void setShift(glm::vec2 worldShift) { shift_ = worldShift; }
  glm::vec2 shift() const { return shift_; }
  /// Whether the frame of the atlas is held scaled and every pixel of it is opaque.
  bool opaqueFrame(const std::shared_ptr<const Atlas>& atlas, int frame) const;
  RenderStats& stats() { return stats_; }

  /// Draws part of a frame into a screen rectangle. The flips mirror the picture inside dst;
  /// angle turns dst about its centre, degrees clockwise on screen.
  void drawFrame(const std::shared_ptr<const Atlas>& atlas, int frame, const FramePart& part, const SDL_FRect& dst,
                 bool flipX, bool flipY, float angle, const Color& color);
  /// A sprite (or its placeholder) drawn as a local rectangle carried through an affine map:
  /// mirrored when the map mirrors, turned when it turns. Shear is ignored.
  void drawLocal(const Sprite& sprite, const FramePart& part, const Bounds& local, const ScreenAffine& toWorld,
                 const Color& color);
  void fillRect(const SDL_FRect& dst, const Color& color);
  /// The box shown for a missing frame: magenta and black squares.
  void placeholder(const SDL_FRect& dst);

 private:
  SDL_Renderer* renderer_;
  TextureStore& store_;
  RenderStats& stats_;
  glm::vec2 center_;
  glm::vec2 half_;
  float ppu_;
  Bounds view_;
  glm::vec2 shift_{0.0f};
};

}  // namespace astro::detail
