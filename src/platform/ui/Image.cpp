// Drawing images and plain rectangles.
#include "platform/ui/Image.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Atlas.h"
#include "platform/ui/UiSystem.h"

namespace astro {

namespace {
// The stretched middle parts are cut this many pixels inside the border, so that smoothing never
// pulls the corners' outline into them as a faint seam...
constexpr int kSliceInset = 2;
// ...and reach this many canvas units under the borders, so no gap of a pixel opens between them.
constexpr float kSliceOverlap = 2.0f;
}  // namespace

// Draws a picture or a plain fill into the object's world rectangle, converted to y-down pixels,
// then an outline over it. setAtlasFrame only records a path and a region, and draw resolves them
// through the UiSystem each time. A picture goes out whole, fitted to its proportions, or through
// drawSliced in nine parts.
bool Image::setAtlasFrame(std::string_view atlas, std::string_view frame) {
  auto index = Atlas::load(atlas);
  int found = index ? index->findFrame(frame) : -1;
  if (found < 0) {
    log::error(fmt::format("IMAGE {}: NO FRAME \"{}\" IN ATLAS \"{}\"", gameObject().name, frame, atlas));
    return false;
  }
  const AtlasFrame& f = index->frame(found);
  setSprite(index->imagePath().string(), SDL_Rect{f.x, f.y, f.w, f.h});
  atlas_ = std::move(index);
  return true;
}

void Image::draw(const UiDrawContext& context) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  glm::vec4 c = drawColor();
  SDL_FRect dst = context.toPixels(rt->worldRect());
  SDL_Color sc = toSdlColor(c);
  // No size, whether from an empty path or a picture the system has no size for, leads to the
  // plain fill below.
  std::optional<glm::ivec2> size = sprite.empty() ? std::nullopt : context.system->pictureSize(sprite);
  if (size) {
    SDL_Rect src = region.w > 0 && region.h > 0 ? region : SDL_Rect{0, 0, size->x, size->y};
    SDL_FRect place = dst;
    // The smaller ratio wins: a 200x100 picture in a 300x300 rectangle scales by 1.5 to 300x150
    // and sits 75 pixels down.
    if (preserveAspect && src.w > 0 && src.h > 0) {
      float scale = std::min(dst.w / static_cast<float>(src.w), dst.h / static_cast<float>(src.h));
      place.w = static_cast<float>(src.w) * scale;
      place.h = static_cast<float>(src.h) * scale;
      place.x = dst.x + (dst.w - place.w) / 2;
      place.y = dst.y + (dst.h - place.h) / 2;
    }
    // The middle part must keep at least one source pixel: a border of 10 needs a picture wider
    // and taller than 24. Slicing fills dst, so preserveAspect has no effect on it.
    if (sliceBorder > 0 && src.w > 2 * (static_cast<int>(sliceBorder) + kSliceInset) &&
        src.h > 2 * (static_cast<int>(sliceBorder) + kSliceInset)) {
      drawSliced(context, src, dst, c);
    } else {
      context.system->drawPicture(sprite, src, place, c);
    }
  } else if (sc.a > 0) {
    SDL_SetRenderDrawBlendMode(context.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(context.renderer, sc.r, sc.g, sc.b, sc.a);
    SDL_RenderFillRectF(context.renderer, &dst);
  }
  if (outlineWidth > 0) {
    float w = outlineWidth * transform().lossyScale().x;
    // The outline fades with the graphic's alpha and its tint's, but keeps its own hue.
    SDL_Color oc = toSdlColor(outlineColor * glm::vec4(1, 1, 1, c.w));
    SDL_SetRenderDrawBlendMode(context.renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(context.renderer, oc.r, oc.g, oc.b, oc.a);
    // The side strips stop short of the top and bottom ones, so a translucent outline does not
    // blend twice at the corners.
    SDL_FRect edges[4] = {{dst.x, dst.y, dst.w, w},
                          {dst.x, dst.y + dst.h - w, dst.w, w},
                          {dst.x, dst.y + w, w, dst.h - 2 * w},
                          {dst.x + dst.w - w, dst.y + w, w, dst.h - 2 * w}};
    SDL_RenderFillRectsF(context.renderer, edges, 4);
  }
}

void Image::drawSliced(const UiDrawContext& context, const SDL_Rect& src, const SDL_FRect& dst,
                       const glm::vec4& tinta) {
  const int b = static_cast<int>(sliceBorder);
  const float scale = transform().lossyScale().x;  // canvas units to pixels
  // The border's width on screen is independent of its width in the picture, so a large source
  // border can be drawn thin.
  const float edge = (sliceBorderOnScreen > 0 ? sliceBorderOnScreen : sliceBorder) * scale;
  const float overlap = kSliceOverlap * scale;
  // Columns from the left, rows from the top: the picture's parts and where each goes.
  const int sx[3] = {src.x, src.x + b + kSliceInset, src.x + src.w - b};
  // With a border of 10, a picture 100 wide is cut into 10, 76 and 10, the middle starting at 12.
  const int sw[3] = {b, src.w - 2 * b - 2 * kSliceInset, b};
  const int sy[3] = {src.y, src.y + b + kSliceInset, src.y + src.h - b};
  const int sh[3] = {b, src.h - 2 * b - 2 * kSliceInset, b};
  const float dx[3] = {dst.x, dst.x + edge - overlap, dst.x + dst.w - edge};
  // For an edge of 20, an overlap of 4 and a width of 200, the middle runs from 16 to 184,
  // crossing each border by 4.
  const float dw[3] = {edge, dst.w - 2 * edge + 2 * overlap, edge};
  const float dy[3] = {dst.y, dst.y + edge - overlap, dst.y + dst.h - edge};
  const float dh[3] = {edge, dst.h - 2 * edge + 2 * overlap, edge};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      SDL_Rect part{sx[column], sy[row], sw[column], sh[row]};
      SDL_FRect to{dx[column], dy[row], dw[column], dh[row]};
      context.system->drawPicture(sprite, part, to, tinta);
    }
  }
}

}  // namespace astro
