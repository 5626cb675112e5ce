// The collider shapes, each built in its body's frame through the map from its object.
#include "platform/physics/Colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/ShapeList.h"

namespace astro {

using detail::Affine2;
using detail::ShapeList;

namespace {
// The columns of the matrix are where the unit x and y axes land, so their lengths are the scales
// along each axis. Rotation leaves them alone: a turned object scaled by (2, 3) still gives 3.
float largerScale(const glm::mat2& m) {
  return std::max(glm::length(m[0]), glm::length(m[1]));
}

// A negative determinant means the map flips orientation. Scale (-1, 1) gives -1 and mirrors;
// scale (-1, -1) gives 1, which is just a half turn.
bool mirrors(const Affine2& map) {
  return glm::determinant(map.linear) < 0.0f;
}
}  // namespace

void BoxCollider2D::setSize(glm::vec2 size) {
  // An unchanged size returns before geometryChanged, so setting the same value every frame
  // reports no change.
  if (size_ == size) return;
  size_ = size;
  geometryChanged();
}

void BoxCollider2D::buildShapes(const Affine2& toBody, ShapeList& out) const {
  // The absolute value lets a negative size build the same box as a positive one: (2, -4) gives
  // half extents (1, 2).
  glm::vec2 half = glm::abs(size_) * 0.5f;
  glm::vec2 c = offset();
  // Each corner goes through the map by itself, so a rotation or skew between object and body ends
  // up in the polygon.
  out.addConvex({toBody.apply(c + glm::vec2(-half.x, -half.y)), toBody.apply(c + glm::vec2(half.x, -half.y)),
                 toBody.apply(c + glm::vec2(half.x, half.y)), toBody.apply(c + glm::vec2(-half.x, half.y))});
}

void CircleCollider2D::setRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  geometryChanged();
}

void CircleCollider2D::buildShapes(const Affine2& toBody, ShapeList& out) const {
  // With radius_ -0.5 and scale (2, 3) the circle gets radius 1.5.
  float radius = std::abs(radius_) * largerScale(toBody.linear);
  // A circle no larger than Box2D's slop adds no shape.
  if (radius > b2_linearSlop) out.addCircle(toBody.apply(offset()), radius);
}

void CapsuleCollider2D::setSize(glm::vec2 size) {
  if (size_ == size) return;
  size_ = size;
  geometryChanged();
}

void CapsuleCollider2D::setDirection(CapsuleDirection2D direction) {
  if (direction_ == direction) return;
  direction_ = direction;
  geometryChanged();
}

void CapsuleCollider2D::buildShapes(const Affine2& toBody, ShapeList& out) const {
  glm::vec2 size = glm::abs(size_);
  bool vertical = direction_ == CapsuleDirection2D::Vertical;
  glm::vec2 along = vertical ? glm::vec2(0, 1) : glm::vec2(1, 0);
  glm::vec2 across = vertical ? glm::vec2(1, 0) : glm::vec2(0, 1);
  float localRadius = 0.5f * (vertical ? size.x : size.y);
  // The spine joins the centres of the round ends. A vertical 0.5 by 1 capsule has radius 0.25 and
  // half spine 0.25, reaching 0.5 from its centre; the clamp gives a capsule wider than long a
  // zero spine.
  float localHalfSpine = std::max(0.0f, 0.5f * (vertical ? size.y : size.x) - localRadius);
  // Scaled into the body: the radius follows the scale across the capsule, the spine along it.
  float radius = localRadius * glm::length(toBody.applyVector(across));
  glm::vec2 top = toBody.apply(offset() + along * localHalfSpine);
  glm::vec2 bottom = toBody.apply(offset() - along * localHalfSpine);
  if (radius <= b2_linearSlop) return;
  glm::vec2 spine = top - bottom;
  float spineLength = glm::length(spine);
  if (spineLength < 2.0f * b2_linearSlop) {
    // With the ends this close, one circle in the middle stands for the capsule. Leaving here also
    // keeps a zero spineLength out of the division below.
    out.addCircle(0.5f * (top + bottom), radius);
    return;
  }
  // The spine turned a quarter turn and set to the radius: spine (0, 0.5) with radius 0.25 gives
  // (-0.25, 0), the step from the spine to the capsule's flank.
  glm::vec2 side = glm::vec2(-spine.y, spine.x) / spineLength * radius;
  out.addCircle(top, radius);
  out.addCircle(bottom, radius);
  out.addConvex({top + side, top - side, bottom - side, bottom + side});
}

void PolygonCollider2D::setPaths(std::vector<std::vector<glm::vec2>> paths) {
  paths_ = std::move(paths);
  // Paths are not compared with the old ones, so each call reports a change.
  geometryChanged();
}

void PolygonCollider2D::setPoints(std::vector<glm::vec2> points) {
  paths_.clear();
  paths_.push_back(std::move(points));
  geometryChanged();
}

void PolygonCollider2D::buildShapes(const Affine2& toBody, ShapeList& out) const {
  for (const auto& path : paths_) {
    std::vector<glm::vec2> outline;
    outline.reserve(path.size());
    for (glm::vec2 p : path) outline.push_back(toBody.apply(offset() + p));
    // Refusal is noted path by path; the remaining paths are still built.
    if (!out.addOutline(outline)) out.noteRefused();
  }
}

void EdgeCollider2D::setPaths(std::vector<std::vector<glm::vec2>> paths) {
  paths_ = std::move(paths);
  geometryChanged();
}

void EdgeCollider2D::setPoints(std::vector<glm::vec2> points) {
  paths_.clear();
  paths_.push_back(std::move(points));
  geometryChanged();
}

void EdgeCollider2D::setLoop(bool loop) {
  if (loop_ == loop) return;
  loop_ = loop;
  geometryChanged();
}

void EdgeCollider2D::buildShapes(const Affine2& toBody, ShapeList& out) const {
  for (const auto& path : paths_) {
    std::vector<glm::vec2> line;
    line.reserve(path.size());
    for (glm::vec2 p : path) line.push_back(toBody.apply(offset() + p));
    if (loop_) {
      // A mirror turns the winding over; turn it back so the same side stays solid.
      if (mirrors(toBody)) std::reverse(line.begin(), line.end());
      if (!out.addChain(line, true)) out.noteRefused();
      continue;
    }
    // Solid from both sides: one one-sided chain each way.
    if (!out.addChain(line, false)) {
      out.noteRefused();
      // Skipping the reversed chain notes a refused path once, not twice.
      continue;
    }
    // A chain's solid side follows the order of its points, so the same line backwards is solid
    // from the other side.
    std::reverse(line.begin(), line.end());
    out.addChain(line, false);
  }
}

}  // namespace astro
