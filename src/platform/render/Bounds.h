// An axis-aligned rectangle in world units: what a renderer covers, what a camera sees.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace astro {

struct Bounds {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  static Bounds fromCenterSize(glm::vec2 center, glm::vec2 size) {
    return {center - size * 0.5f, center + size * 0.5f};
  }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 extents() const { return (max - min) * 0.5f; }
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  /// Grows to take in a point.
  void encapsulate(glm::vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
};

}  // namespace astro
