// Building Box2D shapes from plane geometry, refusing the degenerate ones Box2D cannot hold.
#include "platform/physics/detail/ShapeList.h"

#include "platform/physics/detail/Geometry.h"

namespace astro::detail {

namespace {
// Box2D merges points closer than half its linear slop and needs real area; stay well clear.
constexpr float kMinPointDistance = 2.0f * b2_linearSlop;
}  // namespace

bool ShapeList::addConvex(const std::vector<glm::vec2>& points) {
  std::vector<glm::vec2> hull = convexHull(points, kMinPointDistance);
  if (hull.empty()) return false;
  // A hull with too many corners for one Box2D polygon goes to addOutline(), which cuts it into
  // triangles. Those come back here with three points each, so the two functions do not call each
  // other endlessly.
  if (hull.size() > b2_maxPolygonVertices) return addOutline(hull);
  std::vector<b2Vec2> vertices;
  for (glm::vec2 p : hull) vertices.push_back(toB2(p));
  b2PolygonShape shape;
  shape.Set(vertices.data(), static_cast<int32>(vertices.size()));
  polygons_.push_back(shape);
  return true;
}

bool ShapeList::addOutline(const std::vector<glm::vec2>& outline) {
  std::vector<glm::vec2> points = weld(outline, kMinPointDistance, true);
  if (points.size() < 3) return false;
  // Only a convex outline within Box2D's corner limit stays whole. An L with six corners becomes
  // up to four triangles.
  if (points.size() <= b2_maxPolygonVertices && isConvex(points)) return addConvex(points);
  auto triangles = triangulate(points);
  bool any = false;
  // addConvex() stands on the left of the "or" so that it runs for every triangle, even after one
  // has succeeded. Slivers are refused singly without losing the rest.
  for (const auto& t : triangles) any = addConvex({t[0], t[1], t[2]}) || any;
  return any;
}

void ShapeList::addCircle(glm::vec2 centre, float radius) {
  b2CircleShape shape;
  shape.m_p = toB2(centre);
  shape.m_radius = radius;
  circles_.push_back(shape);
}

bool ShapeList::addChain(const std::vector<glm::vec2>& points, bool loop) {
  std::vector<glm::vec2> welded = weld(points, kMinPointDistance, loop);
  // Counted after welding: a loop needs three points to enclose anything, an open chain two.
  if (welded.size() < (loop ? 3u : 2u)) return false;
  Chain chain;
  chain.loop = loop;
  for (glm::vec2 p : welded) chain.points.push_back(toB2(p));
  chains_.push_back(std::move(chain));
  return true;
}

}  // namespace astro::detail
