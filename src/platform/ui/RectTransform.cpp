// Anchored layout rectangles.
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace astro {

// Computes sizes by walking up the parents, and keeps each pivot's offset from a reference point
// in the parent. The Transform holds the real position; placedReference_ remembers the reference
// it was measured against, and the anchored position is the difference. A parent's resize
// therefore moves an object only once reflow runs, which reading or setting the anchored position
// also triggers.
RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}

glm::vec2 RectTransform::size() const {
  // The canvas must refresh first, since that rewrites the sizeDelta_ read below.
  if (Canvas* canvas = gameObject().getComponent<Canvas>()) canvas->refresh();
  RectTransform* parent = parentRect();
  glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
  return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

glm::vec2 RectTransform::anchorReference() const {
  RectTransform* parent = parentRect();
  if (!parent) return glm::vec2(0.0f);
  glm::vec2 p = parent->size();
  // Measured from the parent's pivot: both anchors at (0, 1) in an 800x600 parent with a centred
  // pivot give (-400, 300).
  return p * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_ - parent->pivot());
}

void RectTransform::reflow() {
  glm::vec2 reference = anchorReference();
  const void* parent = transform().parent();
  if (!placed_ || parent != placedParent_) {
    // Newly placed or moved to another parent: the object stays where it is.
    placed_ = true;
    placedParent_ = parent;
    placedReference_ = reference;
    return;
  }
  if (reference == placedReference_) return;
  glm::vec3 local = transform().localPosition();
  // Adding only the reference's change keeps moves made directly on the Transform.
  glm::vec2 shifted = glm::vec2(local) + (reference - placedReference_);
  transform().setLocalPosition({shifted, local.z});
  placedReference_ = reference;
}

glm::vec2 RectTransform::anchoredPosition() const {
  const_cast<RectTransform*>(this)->reflow();
  return glm::vec2(transform().localPosition()) - placedReference_;
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
  reflow();
  glm::vec3 local = transform().localPosition();
  transform().setLocalPosition({placedReference_ + position, local.z});
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
  // Read before the anchors change, while the old reference still applies.
  glm::vec2 kept = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  // With the new reference stored, the reflow inside setAnchoredPosition finds no change and the
  // position is written once.
  placedReference_ = anchorReference();
  setAnchoredPosition(kept);
}

void RectTransform::setPivot(glm::vec2 pivot) {
  glm::vec2 kept = anchoredPosition();
  pivot_ = pivot;
  placedReference_ = anchorReference();
  setAnchoredPosition(kept);
}

void RectTransform::setSize(glm::vec2 wanted) {
  RectTransform* parent = parentRect();
  glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
  // The inverse of size(): 700 wanted across a full stretch of 800 stores -100.
  sizeDelta_ = wanted - (anchorMax_ - anchorMin_) * parentSize;
}

Rect RectTransform::rect() const {
  glm::vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
  Rect r = rect();
  glm::mat4 m = transform().localToWorld();
  auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height), at(r.x, r.y + r.height)};
}

Rect RectTransform::worldRect() const {
  auto c = worldCorners();
  glm::vec2 lo = c[0], hi = c[0];
  // Rotation or negative scale can put any corner outermost, so all are compared.
  for (const auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace astro
