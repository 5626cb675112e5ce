// The drawing paths: pixel-for-pixel copies of pre-scaled frames, and scaled or turned copies.
#include "platform/render/detail/Painter.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/detail/TextureStore.h"

namespace astro::detail {

namespace {
constexpr float kStraightDegrees = 0.01f;  // turns smaller than this are drawn straight
constexpr int kLargestScaled = 4096;        // pixels; beyond this a frame is scaled on the fly

void applyColor(SDL_Texture* t, const Color& c) {
  SDL_SetTextureColorMod(t, toByte(c.r), toByte(c.g), toByte(c.b));
  SDL_SetTextureAlphaMod(t, toByte(c.a));
}
}  // namespace

ScreenAffine ScreenAffine::fromMatrix(const glm::mat4& m) {
  return {glm::vec2(m[3]), glm::vec2(m[0]), glm::vec2(m[1])};
}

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
  const TextureStore::AtlasEntry* entry = store_.atlas(atlas);
  if (!entry || frame < 0 || frame >= atlas->frameCount()) {
    placeholder(dst);
    return;
  }
  ++stats_.quads;
  const AtlasFrame& f = atlas->frame(frame);
  bool straight = std::fabs(angle) < kStraightDegrees;

  if (straight && store_.software()) {
    // Pixel-for-pixel copy of the frame scaled once to its screen size: the software
    // renderer's fast path. Edges are rounded so neighbouring tiles meet without seams.
    int x0 = static_cast<int>(std::lround(dst.x)), x1 = static_cast<int>(std::lround(dst.x + dst.w));
    int y0 = static_cast<int>(std::lround(dst.y)), y1 = static_cast<int>(std::lround(dst.y + dst.h));
    int dw = x1 - x0, dh = y1 - y0;
    if (dw <= 0 || dh <= 0) return;
    float su = part.u1 - part.u0, sv = part.v1 - part.v0;
    if (su <= 0.0f || sv <= 0.0f) return;
    int w = su >= 0.9999f ? dw : static_cast<int>(std::lround(dst.w / su));
    int h = sv >= 0.9999f ? dh : static_cast<int>(std::lround(dst.h / sv));
    if (w > 0 && h > 0 && w <= kLargestScaled && h <= kLargestScaled) {
      if (const TextureStore::ScaledEntry* s = store_.scaled(*entry, frame, w, h, flipX, flipY)) {
        float ua = flipX ? 1.0f - part.u1 : part.u0;
        float va = flipY ? 1.0f - part.v1 : part.v0;
        int sx = static_cast<int>(std::lround(ua * w)), sy = static_cast<int>(std::lround(va * h));
        int sw = std::min(dw, w - sx), sh = std::min(dh, h - sy);
        if (sw <= 0 || sh <= 0) return;
        SDL_Rect from{sx, sy, sw, sh};
        SDL_Rect to{x0, y0, sw, sh};
        applyColor(s->texture, color);
        bool solid = s->opaque && toByte(color.a) == 255;
        SDL_SetTextureBlendMode(s->texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, s->texture, &from, &to);
        return;
      }
    }
  }

  auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  int sx0 = px(static_cast<float>(f.x) + part.u0 * static_cast<float>(f.w));
  int sx1 = px(static_cast<float>(f.x) + part.u1 * static_cast<float>(f.w));
  int sy0 = px(static_cast<float>(f.y) + part.v0 * static_cast<float>(f.h));
  int sy1 = px(static_cast<float>(f.y) + part.v1 * static_cast<float>(f.h));
  if (sx1 <= sx0 || sy1 <= sy0) return;
  SDL_Rect from{sx0, sy0, sx1 - sx0, sy1 - sy0};
  applyColor(entry->texture, color);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, entry->texture, &from, &dst, straight ? 0.0 : angle, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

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
  if (std::fabs(std::fabs(degrees) - 180.0f) < kStraightDegrees) {
    // Upside down is a mirror on both axes, which the fast path can draw.
    degrees = 0.0f;
    flipX = !flipX;
    flipY = true;
  }
  glm::vec2 centre = toScreen(toWorld.apply(local.center()));
  glm::vec2 size = local.size() * glm::vec2(std::fabs(sx), sy) * ppu_;
  SDL_FRect dst{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  if (sprite.drawable()) {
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
