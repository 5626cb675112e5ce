// Interface pictures through the run's texture store.
#include "platform/render/Pictures.h"

#include <cmath>

#include "platform/render/detail/TextureStore.h"

namespace astro::pictures {

std::optional<glm::ivec2> size(SDL_Renderer* renderer, const std::filesystem::path& file) {
  if (!renderer) return std::nullopt;
  // The store is looked up by renderer, so the null check has to come first; the picture pointer
  // is used at once and not kept.
  detail::TextureStore::Picture* p = detail::TextureStore::of(renderer).picture(file);
  if (!p) return std::nullopt;
  // Dividing by the scale undoes it: 333 pixels held at scale 0.5 count as 666. Rounding keeps a
  // quotient just under a whole number from losing a pixel.
  return glm::ivec2(static_cast<int>(std::lround(static_cast<float>(p->width) / p->scale)),
                    static_cast<int>(std::lround(static_cast<float>(p->height) / p->scale)));
}

bool draw(SDL_Renderer* renderer, const std::filesystem::path& file, const SDL_Rect& region, const SDL_FRect& dst,
          const Color& color) {
  if (!renderer) return false;
  detail::TextureStore& store = detail::TextureStore::of(renderer);
  detail::TextureStore::Picture* p = store.picture(file);
  if (!p) return false;
  // The region goes on in index pixels, not divided by the picture's scale here.
  store.draw(*p, region, {}, dst, false, false, 0.0f, color);
  return true;
}

}  // namespace astro::pictures
