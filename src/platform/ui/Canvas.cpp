// Canvas scaling from the reference resolution.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace astro {

glm::vec2 Canvas::viewSize() const {
  glm::ivec2 v = scene().engine().viewSize();
  // At least one pixel each way, so an empty drawable area cannot put a zero into the divisions
  // and logarithms of the scaling.
  return {static_cast<float>(std::max(1, v.x)), static_cast<float>(std::max(1, v.y))};
}

float Canvas::scaleFactor() const {
  // A zero or negative constantScale counts as 1, because size() and refresh() divide by the
  // result.
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1.0f;
  glm::vec2 view = viewSize();
  glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
  if (scaleMode == ScaleMode::ShortSide) return std::min(view.x, view.y) / std::min(ref.x, ref.y);
  if (scaleMode == ScaleMode::Expand) {
    // A 720x1280 view with a 1280x720 reference gives 1 when turned; unturned, the width would
    // hold it to 0.5625.
    if (turnReference && view.y > view.x) ref = {ref.y, ref.x};
    return std::min(view.x / ref.x, view.y / ref.y);
  }
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms makes doubling and halving cancel out: twice the reference width at the
  // reference height, with a match of 0.5, gives 2^0.5, about 1.41.
  float logWidth = std::log2(view.x / ref.x);
  float logHeight = std::log2(view.y / ref.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::awake() {
  scene().system<UiSystem>();
}

glm::vec2 Canvas::size() const {
  return viewSize() / scaleFactor();
}

void Canvas::refresh() {
  float scale = scaleFactor();
  glm::vec2 view = viewSize();
  Transform& t = transform();
  glm::vec3 wantScale(scale, scale, 1.0f);
  glm::vec3 wantPosition(view / 2.0f, 0.0f);
  if (t.localScale() != wantScale) t.setLocalScale(wantScale);
  if (t.localPosition() != wantPosition) t.setLocalPosition(wantPosition);
  if (auto* rt = gameObject().getComponent<RectTransform>()) {
    // Anchors set apart would add the parent's span to sizeDelta; once they meet, sizeDelta is the
    // whole size.
    if (rt->anchorMin() != rt->anchorMax()) rt->setAnchors(glm::vec2(0.5f));
    if (rt->pivot() != glm::vec2(0.5f)) rt->setPivot(glm::vec2(0.5f));
    rt->setSizeDelta(view / scale);
  }
}

}  // namespace astro
