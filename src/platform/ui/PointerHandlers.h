// What a component implements to hear pointers (mouse, touch) over the interface. The system
// hits the topmost graphic under the pointer and calls the nearest component, on that object or
// up its parents, that implements the handler.
#pragma once

#include <glm/glm.hpp>

namespace astro {

/// A pointer's event in world units, which for a canvas are screen pixels (x right, y up).
struct UiPointer {
  int pointer = 0;                ///< 0 the mouse, 1 and up the touches
  glm::vec2 position{0.0f};       ///< where the pointer is now
  glm::vec2 pressPosition{0.0f};  ///< where it went down
  glm::vec2 delta{0.0f};          ///< movement since its last event
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const UiPointer&) = 0;
};
/// Goes to the component that had the pointer's down, wherever the pointer is now.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const UiPointer&) = 0;
};
/// A down and an up on the same component, without a drag in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const UiPointer&) = 0;
};
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(const UiPointer&) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(const UiPointer&) = 0;
};
/// A drag begins once a held pointer has moved kDragThresholdPixels from its press; a button
/// under the press then gets its pointer-up and no click.
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(const UiPointer&) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(const UiPointer&) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(const UiPointer&) = 0;
};

/// Pixels a held pointer moves before it drags.
constexpr float kDragThresholdPixels = 10.0f;

}  // namespace astro
