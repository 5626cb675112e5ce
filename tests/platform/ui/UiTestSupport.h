// Small helpers for interface tests: a click at a pixel, the pixel centre of an object.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"

namespace astro::test {

/// A mouse press and release at a pixel of the drawable area (y down), then one frame.
inline void clickPixel(TestGame& game, glm::vec2 pixel) {
  game.input().pointerDown(0, pixel);
  game.input().pointerUp(0, pixel);
  game.stepFrames(1);
}

/// The pixel (y down) at the centre of an object's rectangle.
inline glm::vec2 pixelCentre(GameObject& o) {
  auto world = o.getComponent<RectTransform>()->worldRect().center();
  return o.scene().system<UiSystem>().worldToPixel(world);
}

}  // namespace astro::test
