// Rendering labels: one texture per label, made again only when what it shows changes.
#include "platform/ui/Text.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace astro {

namespace {
constexpr float kBestFitStep = 0.9f;  // each try shrinks the size by a tenth

int wrappedAlign(TextAnchor a) {
  // The exact comparisons hold because horizontalFraction yields exactly 0, 0.5 or 1.
  float h = horizontalFraction(a);
  if (h == 0.0f) return TTF_WRAPPED_ALIGN_LEFT;
  if (h == 1.0f) return TTF_WRAPPED_ALIGN_RIGHT;
  return TTF_WRAPPED_ALIGN_CENTER;
}

SDL_Surface* renderSurface(TTF_Font* font, const std::string& text, int wrapWidth, TextAnchor alignment) {
  // Labels of one face and size share a cached font, so the alignment is set again before every
  // rendering.
  TTF_SetFontWrappedAlign(font, wrappedAlign(alignment));
  // Rendered in white so that draw() can colour the texture by modulation; a wrap width of 0
  // breaks lines only at newlines.
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                        static_cast<Uint32>(std::max(0, wrapWidth)));
}
}  // namespace

namespace {
// Shared by all labels; render() compares it with the value each texture was made at, so a change
// remakes them at their next draw.
float gSizeScale = 1.0f;
}

void Text::setSizeScale(float scale) {
  gSizeScale = std::max(1.0f, scale);
}

float Text::sizeScale() {
  return gSizeScale;
}

// Renders at falling sizes until one is accepted. The caller must free the returned surface; null
// means the font or the rendering failed. `size` ends as the last size tried.
SDL_Surface* Text::fit(int pixelSize, int wrapWidth, int fitWidth, int fitHeight, int& size) const {
  // The minimum grows with the canvas scale: fontSize 20, minFontSize 10 and pixelSize 30 give 15.
  int minPixels =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(minFontSize) * static_cast<float>(pixelSize) /
                                               static_cast<float>(std::max(1, fontSize)))));
  // A larger size is kept only where it fits; below the label's own size only best fit shrinks.
  const int larger = std::max(pixelSize, static_cast<int>(std::lround(static_cast<float>(pixelSize) * gSizeScale)));
  const int floor = bestFit ? std::min(minPixels, pixelSize) : pixelSize;
  for (size = larger;;) {
    TTF_Font* face = fonts::get(font, size);
    if (!face) return nullptr;
    SDL_Surface* surface = renderSurface(face, text_, wrapWidth, alignment);
    if (!surface) {
      log::error(fmt::format("LABEL {} CANNOT BE DRAWN: {}", gameObject().name, TTF_GetError()));
      return nullptr;
    }
    const bool fits = surface->h <= fitHeight && surface->w <= fitWidth;
    const bool mustFit = bestFit || size > pixelSize;
    // At the floor the surface is returned even if it overflows the box, so a label that is too
    // long still shows.
    if (!mustFit || fits || size <= floor) return surface;
    SDL_FreeSurface(surface);
    // Truncation takes off at least one pixel, so the loop ends. The label's own size is never
    // skipped: from 30 with pixelSize 20 the tries are 30, 27, 24, 21, 20.
    const int next = static_cast<int>(static_cast<float>(size) * kBestFitStep);
    size = size > pixelSize ? std::max(pixelSize, next) : std::max(floor, next);
  }
}

int Text::drawnPixelSize(glm::vec2 box) const {
  int size = 0;
  measure(box, size);
  return size;
}

glm::ivec2 Text::drawnSize(glm::vec2 box) const {
  int size = 0;
  return measure(box, size);
}

// Renders the label just to read its extent, then discards the surface. The box is in pixels, as
// the result is. Empty text gives a zero extent but still reports the unshrunk pixel size.
glm::ivec2 Text::measure(glm::vec2 box, int& size) const {
  float scale = transform().lossyScale().y;
  int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  size = pixelSize;
  if (text_.empty()) return glm::ivec2(0);
  const int w = static_cast<int>(std::ceil(box.x));
  glm::ivec2 drawn(0);
  if (SDL_Surface* surface = fit(pixelSize, wrap ? std::max(1, w) : 0, w, static_cast<int>(std::ceil(box.y)), size)) {
    drawn = {surface->w, surface->h};
    SDL_FreeSurface(surface);
  }
  return drawn;
}

bool Text::render(SDL_Renderer* renderer, int pixelSize, int wrapWidth, int fitWidth, int fitHeight) {
  // The box matters to the result only when the size may shrink; otherwise zeros go into the key,
  // and resizing the box alone does not remake the texture.
  const bool measures = bestFit || gSizeScale > 1.0f;
  Rendered want{text_, font, pixelSize, wrapWidth, measures ? fitWidth : 0, measures ? fitHeight : 0, alignment, 0, 0};
  if (texture_.get(renderer) && want.text == rendered_.text && want.font == rendered_.font &&
      want.pixelSize == rendered_.pixelSize && want.wrapWidth == rendered_.wrapWidth &&
      want.fitWidth == rendered_.fitWidth && want.fitHeight == rendered_.fitHeight &&
      want.alignment == rendered_.alignment && rendered_.sizeScale == gSizeScale) {
    return true;
  }
  texture_.reset();
  // The key is stored before the outcome is known; the texture test above is what lets a failed
  // label be tried again.
  rendered_ = want;
  rendered_.sizeScale = gSizeScale;
  int size = pixelSize;
  SDL_Surface* surface = fit(pixelSize, wrapWidth, fitWidth, fitHeight, size);
  if (!surface) return false;
  SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, surface);
  // The extent is read before the surface is freed; draw() places the label by it.
  rendered_.width = surface->w;
  rendered_.height = surface->h;
  SDL_FreeSurface(surface);
  if (!made) return false;
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  texture_.reset(made, renderer);
  return true;
}

void Text::draw(const UiDrawContext& context) {
  RectTransform* rt = rectTransform();
  if (!rt || text_.empty()) return;
  SDL_FRect box = context.toPixels(rt->worldRect());
  float scale = transform().lossyScale().y;
  int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
  // At least 1, since 0 would turn wrapping off.
  int wrapWidth = wrap ? std::max(1, static_cast<int>(box.w)) : 0;
  if (!render(context.renderer, pixelSize, wrapWidth, static_cast<int>(std::ceil(box.w)),
              static_cast<int>(std::ceil(box.h)))) {
    return;
  }
  SDL_Texture* texture = texture_.get(context.renderer);
  if (!texture) return;
  auto w = static_cast<float>(rendered_.width);
  auto h = static_cast<float>(rendered_.height);
  // Drawn at its rendered size, never stretched. A 120-pixel text centred in a 200-pixel box
  // starts 40 in; in a 100-pixel box it starts at -10 and spills equally on both sides.
  SDL_FRect dst{box.x + (box.w - w) * horizontalFraction(alignment), box.y + (box.h - h) * verticalFraction(alignment),
                w, h};
  SDL_Color c = toSdlColor(drawColor());
  // Colour and tint are applied here and are not part of the key, so fades and button states reuse
  // the texture.
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_RenderCopyF(context.renderer, texture, nullptr, &dst);
}

}  // namespace astro
