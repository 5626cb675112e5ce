// Sprite bounds and drawing, with the material's wrapped offset and repeats.
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/detail/Painter.h"

namespace astro {

namespace {
constexpr int kMostRepeats = 64;  // per axis; a larger texture scale is drawn as this many
}

Bounds SpriteRenderer::localRect() const {
  glm::vec2 size = sprite_.size();
  glm::vec2 pivot = sprite_.pivot();
  return {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

Bounds SpriteRenderer::bounds() const {
  glm::mat4 m = transform().localToWorld();
  Bounds local = localRect();
  if (flipX) local = {{-local.max.x, local.min.y}, {-local.min.x, local.max.y}};
  if (flipY) local = {{local.min.x, -local.max.y}, {local.max.x, -local.min.y}};
  glm::vec2 first(m * glm::vec4(local.min, 0.0f, 1.0f));
  Bounds b{first, first};
  for (glm::vec2 corner : {glm::vec2(local.max.x, local.min.y), local.max, glm::vec2(local.min.x, local.max.y)}) {
    b.encapsulate(glm::vec2(m * glm::vec4(corner, 0.0f, 1.0f)));
  }
  return b;
}

bool SpriteRenderer::coversView(detail::Painter& painter) const {
  if (!sprite_.drawable() || color.a < 1.0f) return false;
  if (material_.mainTextureScale.x == 0.0f || material_.mainTextureScale.y == 0.0f) return false;
  const glm::mat4 m = transform().localToWorld();
  if (m[0][1] != 0.0f || m[1][0] != 0.0f) return false;  // turned: its corners would show what is under
  // Its rectangle past the view's edges by two pixels, wherever it is shifted to be drawn.
  const Bounds view = painter.view();
  const glm::vec2 margin(2.0f / painter.pixelsPerUnit());
  const Bounds b = bounds();
  const glm::vec2 lo = b.min + painter.shift(), hi = b.max + painter.shift();
  if (lo.x > view.min.x - margin.x || lo.y > view.min.y - margin.y || hi.x < view.max.x + margin.x ||
      hi.y < view.max.y + margin.y) {
    return false;
  }
  return painter.opaqueFrame(sprite_.atlas, sprite_.frame);
}

void SpriteRenderer::draw(detail::Painter& painter) {
  if (sprite_.empty()) return;
  detail::ScreenAffine toWorld = detail::ScreenAffine::fromMatrix(transform().localToWorld());
  if (flipX) toWorld.xAxis = -toWorld.xAxis;
  if (flipY) toWorld.yAxis = -toWorld.yAxis;
  const Bounds local = localRect();
  if (material_.plain() || !sprite_.drawable()) {
    painter.drawLocal(sprite_, {}, local, toWorld, color);
    return;
  }
  // The surface shows texture coordinates offset + t x scale (t from 0 to 1 across it, v up);
  // the picture repeats, so the surface is drawn in pieces that each show one stretch of it.
  const glm::vec2 start = material_.mainTextureOffset;
  const glm::vec2 scale = glm::clamp(material_.mainTextureScale, glm::vec2(-kMostRepeats), glm::vec2(kMostRepeats));
  if (scale.x == 0.0f || scale.y == 0.0f) return;
  auto pieces = [](float from, float span, auto&& each) {
    float lo = std::min(from, from + span), hi = std::max(from, from + span);
    for (float k = std::floor(lo); k < hi; k += 1.0f) {
      float a = std::max(lo, k), b = std::min(hi, k + 1.0f);
      if (b - a > 1e-5f) each(a, b, k);
    }
  };
  const glm::vec2 size = local.size();
  pieces(start.x, scale.x, [&](float ua, float ub, float ku) {
    pieces(start.y, scale.y, [&](float va, float vb, float kv) {
      // Where this stretch of texture lies across the surface, 0 to 1.
      float t0 = (ua - start.x) / scale.x, t1 = (ub - start.x) / scale.x;
      float s0 = (va - start.y) / scale.y, s1 = (vb - start.y) / scale.y;
      Bounds piece{{local.min.x + std::min(t0, t1) * size.x, local.min.y + std::min(s0, s1) * size.y},
                   {local.min.x + std::max(t0, t1) * size.x, local.min.y + std::max(s0, s1) * size.y}};
      detail::FramePart part{ua - ku, 1.0f - (vb - kv), ub - ku, 1.0f - (va - kv)};
      detail::ScreenAffine map = toWorld;
      if (scale.x < 0.0f) {
        // A negative repeat mirrors the picture inside each piece.
        map.origin = toWorld.apply({piece.min.x + piece.max.x, 0.0f});
        map.xAxis = -toWorld.xAxis;
      }
      if (scale.y < 0.0f) {
        map.origin = map.origin + (piece.min.y + piece.max.y) * toWorld.yAxis;
        map.yAxis = -toWorld.yAxis;
      }
      painter.drawLocal(sprite_, part, piece, map, color);
    });
  });
}

}  // namespace astro
