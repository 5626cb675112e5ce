// The Box2D shapes one collider is made of, in its body's frame, before they become fixtures.
#pragma once

#include <box2d/box2d.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace astro::detail {

inline b2Vec2 toB2(glm::vec2 v) {
  return b2Vec2(v.x, v.y);
}
inline glm::vec2 fromB2(const b2Vec2& v) {
  return glm::vec2(v.x, v.y);
}

class ShapeList {
 public:
  /// A convex piece from any points (their hull). False when they span no area.
  bool addConvex(const std::vector<glm::vec2>& points);
  /// A closed or simple outline, split into convex pieces when it is not convex. False when the
  /// outline crosses itself or spans no area.
  bool addOutline(const std::vector<glm::vec2>& outline);
  void addCircle(glm::vec2 centre, float radius);
  /// A one-sided chain (solid to the right of its direction). Loops close by themselves; open
  /// chains continue straight past their ends. False when fewer than two points are left once
  /// points too close together are merged.
  bool addChain(const std::vector<glm::vec2>& points, bool loop);

  struct Chain {
    std::vector<b2Vec2> points;
    bool loop = false;
  };
  const std::vector<b2PolygonShape>& polygons() const { return polygons_; }
  const std::vector<b2CircleShape>& circles() const { return circles_; }
  const std::vector<Chain>& chains() const { return chains_; }
  bool empty() const { return polygons_.empty() && circles_.empty() && chains_.empty(); }
  /// A part of the collider could not be built (the rest may have been).
  void noteRefused() { refused_ = true; }
  bool refused() const { return refused_; }

 private:
  std::vector<b2PolygonShape> polygons_;
  std::vector<b2CircleShape> circles_;
  std::vector<Chain> chains_;
  bool refused_ = false;
};

}  // namespace astro::detail
