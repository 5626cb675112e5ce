// Plane geometry for the physics bridge.
#include "platform/physics/detail/Geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace astro::detail {

namespace {
// Supplies the plane mathematics for placing bodies and shaping their colliders, in functions that
// keep no state. worldAffine() flattens a transform, poseOf() takes position and angle from it,
// and intoFrame() expresses the rest, scale and mirroring included, relative to that pose. The
// outline functions rest on the sign of a cross product, which is positive for a left turn: it
// drives the hull, the convexity test and the ear clipping.
float cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}
// Twice the signed area of the triangle o, a, b. For (0, 0), (1, 0), (1, 1) it is 1, a left turn.
float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
  return cross(a - o, b - o);
}

glm::mat2 rotation(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  return glm::mat2(c, s, -s, c);  // columns
}

// The comparisons are strict, so segments that merely touch at an end or lie along one line do not
// count as crossing.
bool segmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Needs a counter-clockwise triangle; a point on an edge counts as inside.
bool insideTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}
}  // namespace

bool Affine2::nearlyEquals(const Affine2& other, float tolerance) const {
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 2; ++r) {
      if (std::abs(linear[c][r] - other.linear[c][r]) > tolerance) return false;
    }
  }
  return std::abs(translation.x - other.translation.x) <= tolerance &&
         std::abs(translation.y - other.translation.y) <= tolerance;
}

Affine2 worldAffine(const Transform& transform) {
  glm::mat4 m = transform.localToWorld();
  Affine2 a;
  a.linear = glm::mat2(m[0][0], m[0][1], m[1][0], m[1][1]);
  a.translation = glm::vec2(m[3][0], m[3][1]);
  return a;
}

Pose2 poseOf(const Affine2& world) {
  Pose2 pose;
  pose.position = world.translation;
  glm::vec2 up = world.linear[1];
  if (glm::dot(up, up) > 1e-12f) {
    // An up axis of (0, 1) gives 0 and one of (-1, 0) gives a quarter turn counter-clockwise.
    pose.angle = std::atan2(-up.x, up.y);
  } else {
    // With the up axis scaled to nothing, the right axis gives the turn; with both gone, the angle
    // is 0.
    glm::vec2 right = world.linear[0];
    pose.angle = glm::dot(right, right) > 1e-12f ? std::atan2(right.y, right.x) : 0.0f;
  }
  return pose;
}

Affine2 intoFrame(const Pose2& frame, const Affine2& world) {
  glm::mat2 back = rotation(-frame.angle);
  Affine2 a;
  a.linear = back * world.linear;
  // The offset is taken before turning back, which inverts the pose. A body at (3, 0) with angle 0
  // sees an object at (5, 0) at (2, 0).
  a.translation = back * (world.translation - frame.position);
  return a;
}

Stamps hierarchyStamps(const Transform& transform) {
  Stamps s{0xcbf29ce484222325ull, 0x84222325cbf29ce4ull};
  auto mix = [](std::uint64_t& h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0x100000001b3ull;
  };
  // Addresses go into both stamps but versions only into state, so a move changes state alone
  // while a new parent changes both.
  for (const Transform* t = &transform; t; t = t->parent()) {
    auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(t));
    mix(s.state, address);
    mix(s.state, t->version());
    mix(s.chain, address);
  }
  return s;
}

int depthOf(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
  return depth;
}

// The unit square from (0, 0), counter-clockwise, sums 0 + 1 + 1 + 0 = 2; the modulo closes the
// outline.
float signedArea2(const std::vector<glm::vec2>& outline) {
  float sum = 0;
  for (size_t i = 0, n = outline.size(); i < n; ++i) sum += cross(outline[i], outline[(i + 1) % n]);
  return sum;
}

std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points, float minDistance) {
  // The chain below needs the points from left to right, with ties in x ordered by y.
  std::sort(points.begin(), points.end(),
            [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<glm::vec2> unique;
  for (glm::vec2 p : points) {
    bool near = false;
    // Checked against every kept point, because two close points need not be neighbours in the
    // sorted order.
    for (glm::vec2 q : unique) near = near || glm::distance(p, q) < minDistance;
    if (!near) unique.push_back(p);
  }
  if (unique.size() < 3) return {};
  // Monotone chain; collinear points are dropped.
  std::vector<glm::vec2> hull(2 * unique.size());
  size_t k = 0;
  // The first pass builds the lower side from left to right, popping points that do not make a
  // left turn.
  for (glm::vec2 p : unique) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The way back builds the upper side. It starts at the second-last point, as the last is already
  // on the hull, and lower stops it from popping the finished lower side.
  for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
    glm::vec2 p = unique[i];
    while (k >= lower && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // The way back ends on the starting point again, so that repeat is cut off.
  hull.resize(k - 1);
  if (hull.size() < 3 || signedArea2(hull) <= minDistance * minDistance) return {};
  return hull;
}

std::vector<glm::vec2> weld(const std::vector<glm::vec2>& points, float minDistance, bool closed) {
  std::vector<glm::vec2> out;
  for (glm::vec2 p : points) {
    // Distance is measured from the last kept point, so small steps add up: with a minimum of 1,
    // the points 0, 0.4, 0.8, 1.2 on a line leave 0 and 1.2.
    if (out.empty() || glm::distance(out.back(), p) >= minDistance) out.push_back(p);
  }
  if (closed) {
    while (out.size() > 1 && glm::distance(out.back(), out.front()) < minDistance) out.pop_back();
  }
  return out;
}

bool isConvex(const std::vector<glm::vec2>& outline) {
  size_t n = outline.size();
  if (n < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    float c = cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
    // Straight corners are neutral; an outline made only of them leaves sign at 0 and is not
    // convex.
    if (c == 0) continue;
    int s = c > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return sign != 0;
}

std::vector<std::array<glm::vec2, 3>> triangulate(std::vector<glm::vec2> outline) {
  std::vector<std::array<glm::vec2, 3>> triangles;
  size_t n = outline.size();
  if (n < 3) return triangles;
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a corner, as do the first and the last, so they are not tested.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;
      if (segmentsCross(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n])) return triangles;
    }
  }
  // The ear tests below take a left turn as an outward corner, which holds only for
  // counter-clockwise order.
  if (signedArea2(outline) < 0) std::reverse(outline.begin(), outline.end());
  // Each pass removes one corner or gives up, so the loop ends. A square loses one ear and leaves
  // the final triangle, two in all.
  while (outline.size() > 3) {
    size_t m = outline.size();
    bool clipped = false;
    for (size_t i = 0; i < m && !clipped; ++i) {
      glm::vec2 a = outline[(i + m - 1) % m], b = outline[i], c = outline[(i + 1) % m];
      float turn = cross(a, b, c);
      if (turn == 0) {  // a straight corner holds no area: drop it
        outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
        clipped = true;
        break;
      }
      if (turn < 0) continue;
      bool empty = true;
      for (size_t k = 0; k < m && empty; ++k) {
        if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
        glm::vec2 p = outline[k];
        // Corners are compared by value, so another corner at the same position as one of the
        // ear's does not block it.
        if (p != a && p != b && p != c && insideTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // With no ear to cut, the triangles found so far are thrown away too, so no partial cover is
    // returned.
    if (!clipped) return {};
  }
  if (cross(outline[0], outline[1], outline[2]) > 0) triangles.push_back({outline[0], outline[1], outline[2]});
  return triangles;
}

}  // namespace astro::detail
