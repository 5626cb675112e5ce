// The layout rectangle of a user-interface object: anchors in its parent's rectangle, a size,
// a pivot, and the position of that pivot. The object's Transform holds the position itself, so
// world positions of interface objects are screen pixels (x right, y up from the bottom-left).
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace astro {

/// An axis-aligned rectangle: x, y of its lower-left corner, then width and height.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 center() const { return {x + width / 2, y + height / 2}; }
  glm::vec2 size() const { return {width, height}; }
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// How a rectangle sits in its parent (Unity-style):
/// - anchorMin and anchorMax: points of the parent's rectangle, (0,0) its lower-left and (1,1)
///   its upper-right. Equal anchors fix a point; apart, the rectangle stretches between them.
/// - sizeDelta: the size beyond the anchors' span (the whole size when the anchors meet).
/// - pivot: the point of this rectangle (0..1) that its position refers to, also the centre of
///   scaling.
/// - anchoredPosition: the pivot's offset from the anchors' reference point.
/// When the parent's size changes (the window is resized) the object keeps its anchored
/// position; moving its Transform directly moves the anchored position with it.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void setAnchors(glm::vec2 min, glm::vec2 max);
  void setAnchors(glm::vec2 point) { setAnchors(point, point); }
  void setPivot(glm::vec2 pivot);
  void setSizeDelta(glm::vec2 sizeDelta) { sizeDelta_ = sizeDelta; }
  /// Sets sizeDelta so that the rectangle has this size with its present anchors.
  void setSize(glm::vec2 size);

  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 position);

  /// The size in this object's local units (canvas units, unless scaled).
  glm::vec2 size() const;
  /// The rectangle in local units, relative to the pivot.
  Rect rect() const;
  /// The rectangle's corners in world space (screen pixels for a canvas), lower-left first,
  /// counter-clockwise.
  std::array<glm::vec2, 4> worldCorners() const;
  /// The axis-aligned bounds of the corners in world space.
  Rect worldRect() const;
  bool containsWorldPoint(glm::vec2 world) const { return worldRect().contains(world); }

  /// The parent's RectTransform, or null at a canvas root.
  RectTransform* parentRect() const;
  /// Keeps the anchored position when the parent's rectangle has changed (the layout pass).
  void reflow();

 private:
  glm::vec2 anchorReference() const;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  // The reference point the present local position was placed against, and for which parent.
  glm::vec2 placedReference_{0.0f};
  const void* placedParent_ = nullptr;
  bool placed_ = false;
};

}  // namespace astro
