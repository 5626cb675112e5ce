// Shared pieces of every graphic.
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"

namespace astro {

// Finds the object's rectangle afresh on each call, null when there is none, and turns 0-1 colours
// into bytes, so 0.5 becomes 128.
RectTransform* Graphic::rectTransform() const {
  return gameObject().getComponent<RectTransform>();
}

SDL_Color toSdlColor(glm::vec4 c) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.x), channel(c.y), channel(c.z), channel(c.w)};
}

}  // namespace astro
