// The collider shapes: box, circle, capsule, polygon and edge (open or closed outlines).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/Collider2D.h"

namespace astro {

/// A rectangle of the given size centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(glm::vec2 size = glm::vec2(1.0f)) : size_(size) {}
  glm::vec2 size() const { return size_; }
  void setSize(glm::vec2 size);

 protected:
  void buildShapes(const detail::Affine2& toBody, detail::ShapeList& out) const override;

 private:
  glm::vec2 size_;
};

/// A circle centred on the offset. Under a non-uniform scale the larger axis sets the radius.
class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  void buildShapes(const detail::Affine2& toBody, detail::ShapeList& out) const override;

 private:
  float radius_;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

/// A rectangle with round ends that fits in the given size, centred on the offset: vertical
/// capsules are as wide as size.x with half circles top and bottom, horizontal ones as high as
/// size.y with half circles left and right. A capsule no longer than it is wide is a circle.
/// Built from two circles and the box between them, so its ends are truly round.
class CapsuleCollider2D : public Collider2D {
 public:
  explicit CapsuleCollider2D(glm::vec2 size = glm::vec2(0.5f, 1.0f),
                             CapsuleDirection2D direction = CapsuleDirection2D::Vertical)
      : size_(size), direction_(direction) {}
  glm::vec2 size() const { return size_; }
  void setSize(glm::vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void setDirection(CapsuleDirection2D direction);

 protected:
  void buildShapes(const detail::Affine2& toBody, detail::ShapeList& out) const override;

 private:
  glm::vec2 size_;
  CapsuleDirection2D direction_;
};

/// Closed outlines of points (either winding) moved by the offset: one path, or several that
/// act as one collider (one enter and one exit however many of them a body touches). Convex
/// paths of up to eight corners are one piece; others are split into triangles. A path that
/// crosses itself is left out, with an error line naming the object.
class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<glm::vec2> points) { paths_.push_back(std::move(points)); }
  explicit PolygonCollider2D(std::vector<std::vector<glm::vec2>> paths) : paths_(std::move(paths)) {}
  const std::vector<std::vector<glm::vec2>>& paths() const { return paths_; }
  void setPaths(std::vector<std::vector<glm::vec2>> paths);
  void setPoints(std::vector<glm::vec2> points);

 protected:
  void buildShapes(const detail::Affine2& toBody, detail::ShapeList& out) const override;

 private:
  std::vector<std::vector<glm::vec2>> paths_;
};

/// Lines through points, moved by the offset, with no inside: one path, or several that act as
/// one collider.
/// - Open (the default): solid from both sides; bodies slide along a path without catching on
///   its corners.
/// - Loops: closed outlines, solid from the outside where their points run counter-clockwise
///   and from the inside where they run clockwise (as around a hole). Ground made from tiles
///   is one such collider.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<glm::vec2> points, bool loop = false) : loop_(loop) {
    paths_.push_back(std::move(points));
  }
  explicit EdgeCollider2D(std::vector<std::vector<glm::vec2>> paths, bool loop = false)
      : paths_(std::move(paths)), loop_(loop) {}
  const std::vector<std::vector<glm::vec2>>& paths() const { return paths_; }
  void setPaths(std::vector<std::vector<glm::vec2>> paths);
  void setPoints(std::vector<glm::vec2> points);
  bool loop() const { return loop_; }
  void setLoop(bool loop);

 protected:
  void buildShapes(const detail::Affine2& toBody, detail::ShapeList& out) const override;

 private:
  std::vector<std::vector<glm::vec2>> paths_;
  bool loop_ = false;
};

}  // namespace astro
