// Placing frames and sprites on the screen.
#include "platform/render/detail/Painter.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/detail/TextureStore.h"

namespace astro::detail {

namespace {
constexpr float kStraightDegrees = 0.01f;  // turns smaller than this are drawn straight
}  // namespace

// GLM indexes a matrix by column, so m[3] is the translation and m[0] and m[1] are where the x and
// y axes land; vec2 drops z and w.
ScreenAffine ScreenAffine::fromMatrix(const glm::mat4& m) {
  return {glm::vec2(m[3]), glm::vec2(m[0]), glm::vec2(m[1])};
}

// The camera's figures are copied here once, so moving the camera later does not change this
// painter. The renderer, store and stats are only referred to and must outlive it.
Painter::Painter(SDL_Renderer* renderer, TextureStore& store, const Camera& camera, RenderStats& stats)
    : renderer_(renderer), store_(store), stats_(stats) {
  center_ = camera.center();
  half_ = camera.viewSize() * 0.5f;
  ppu_ = camera.pixelsPerUnit();
  view_ = camera.visibleArea();
}

void Painter::drawFrame(const std::shared_ptr<const Atlas>& atlas, int frame, const FramePart& part,
                        const SDL_FRect& dst, bool flipX, bool flipY, float angle, const Color& color) {
  if (color.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f) return;
  TextureStore::Picture* picture = store_.picture(atlas);
  // The placeholder fills dst as it stands: part, flips, angle and colour do not apply to it.
  if (!picture || frame < 0 || frame >= atlas->frameCount()) {
    placeholder(dst);
    return;
  }
  ++stats_.quads;
  const AtlasFrame& f = atlas->frame(frame);
  store_.draw(*picture, SDL_Rect{f.x, f.y, f.w, f.h}, part, dst, flipX, flipY, angle, color);
}

bool Painter::opaqueFrame(const std::shared_ptr<const Atlas>& atlas, int frame) const {
  if (!atlas || frame < 0 || frame >= atlas->frameCount()) return false;
  const AtlasFrame& f = atlas->frame(frame);
  return store_.opaqueCopy(*atlas, SDL_Rect{f.x, f.y, f.w, f.h});
}

// The turn is read from the y axis alone and sy is a length, so a mirror can only show up as a
// negative sx. With xAxis (0, 2) and yAxis (-1, 0), theta is 90 degrees, sx is 2 and sy is 1.
void Painter::drawLocal(const Sprite& sprite, const FramePart& part, const Bounds& local, const ScreenAffine& toWorld,
                        const Color& color) {
  if (sprite.empty()) return;
  // Split the map into a turn, a mirror and two scales: world = R(theta) * diag(sx, sy).
  float sy = glm::length(toWorld.yAxis);
  if (sy <= 0.0f) return;
  float theta = std::atan2(-toWorld.yAxis.x, toWorld.yAxis.y);
  float c = std::cos(theta), s = std::sin(theta);
  float sx = c * toWorld.xAxis.x + s * toWorld.xAxis.y;  // x axis turned back by theta
  if (sx == 0.0f) return;
  bool flipX = sx < 0.0f;
  bool flipY = false;
  float degrees = glm::degrees(theta);
  // A half turn can come out of atan2 as 180 or -180, hence the inner fabs. 179.995 counts as one,
  // 179.98 does not.
  if (std::fabs(std::fabs(degrees) - 180.0f) < kStraightDegrees) {
    // Upside down is a mirror on both axes, which the fast path can draw.
    degrees = 0.0f;
    flipX = !flipX;
    flipY = true;
  }
  glm::vec2 centre = toScreen(toWorld.apply(local.center()));
  // A 2 x 1 rectangle with sx -1.5, sy 1 and 32 pixels per unit becomes 96 x 32 pixels; the sign
  // of sx lives on in flipX.
  glm::vec2 size = local.size() * glm::vec2(std::fabs(sx), sy) * ppu_;
  SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  if (sprite.drawable()) {
    // theta runs anticlockwise with y up, drawFrame takes clockwise degrees, so the sign changes.
    drawFrame(sprite.atlas, sprite.frame, part, dst, flipX, flipY, -degrees, color);
  } else {
    placeholder(dst);
  }
}

void Painter::fillRect(const SDL_FRect& dst, const Color& color) {
  if (color.a <= 0.0f) return;
  SDL_SetRenderDrawBlendMode(renderer_, toByte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a));
  SDL_RenderFillRectF(renderer_, &dst);
  ++stats_.quads;
}

void Painter::placeholder(const SDL_FRect& dst) {
  ++stats_.placeholders;
  float hw = dst.w * 0.5f, hh = dst.h * 0.5f;
  fillRect({dst.x, dst.y, hw, hh}, Color::bytes(255, 0, 255));
  fillRect({dst.x + hw, dst.y, dst.w - hw, hh}, Color::black());
  fillRect({dst.x, dst.y + hh, hw, dst.h - hh}, Color::black());
  fillRect({dst.x + hw, dst.y + hh, dst.w - hw, dst.h - hh}, Color::bytes(255, 0, 255));
}

}  // namespace astro::detail
