// A picture that covers its parent's rectangle without being stretched: it keeps its art's
// proportions and grows until no edge of the parent shows, centred, the overflow cut off by the
// window's edges. Children anchored to it stay on the same spot of the picture at any window shape.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

class cobreOPai : public astro::Behaviour {
 public:
  /// The art's width and height (only their ratio counts).
  glm::vec2 proporcao{16.0f, 9.0f};

  void start() override { ajusta(); }
  void lateUpdate() override { ajusta(); }
  /// Sizes the rectangle for the parent's present size.
  void ajusta();
};
