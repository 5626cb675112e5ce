// Plane geometry for the physics bridge: maps of the plane of play, body poses, hierarchy
// stamps, convex hulls and the triangulation of outlines.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace astro {
class Transform;
}

namespace astro::detail {

/// An affine map of the plane: p -> linear * p + translation.
struct Affine2 {
  glm::mat2 linear{1.0f};
  glm::vec2 translation{0.0f};

  glm::vec2 apply(glm::vec2 p) const { return linear * p + translation; }
  glm::vec2 applyVector(glm::vec2 v) const { return linear * v; }
  bool nearlyEquals(const Affine2& other, float tolerance) const;
};

/// Where a body stands: position and angle (radians, counter-clockwise).
struct Pose2 {
  glm::vec2 position{0.0f};
  float angle = 0.0f;
};

/// The object's world transform seen on the plane of play (x and y; z is dropped).
Affine2 worldAffine(const Transform& transform);
/// The pose a body takes for an object with this world map: its position, and the turn of its
/// up axis. Mirroring about the vertical axis (a negative x scale, a half turn about y) leaves
/// the angle alone; the mirror goes into the shapes instead.
Pose2 poseOf(const Affine2& world);
/// The map from an object's own space into the frame of a body at this pose.
Affine2 intoFrame(const Pose2& frame, const Affine2& world);
/// Numbers that tell when a transform may have moved or been re-parented.
struct Stamps {
  std::uint64_t state = 0;  ///< changes with this transform, any of its parents, or the chain
  std::uint64_t chain = 0;  ///< changes only when the chain of parents changes
};
Stamps hierarchyStamps(const Transform& transform);
inline std::uint64_t hierarchyStamp(const Transform& transform) {
  return hierarchyStamps(transform).state;
}
/// Steps from the transform up to its root (0 for a root).
int depthOf(const Transform& transform);

/// Twice the signed area of a closed outline (positive when counter-clockwise).
float signedArea2(const std::vector<glm::vec2>& outline);
/// The convex hull, counter-clockwise, of points closer than minDistance counted once; empty
/// when the points span no area.
std::vector<glm::vec2> convexHull(std::vector<glm::vec2> points, float minDistance);
/// The outline with consecutive points closer than minDistance merged (and, when closed, the
/// last with the first).
std::vector<glm::vec2> weld(const std::vector<glm::vec2>& points, float minDistance, bool closed);
/// True when the closed outline is convex (either winding).
bool isConvex(const std::vector<glm::vec2>& outline);
/// Triangles, counter-clockwise, of a simple closed outline (ear clipping); empty when the
/// outline crosses itself or has fewer than three corners.
std::vector<std::array<glm::vec2, 3>> triangulate(std::vector<glm::vec2> outline);

}  // namespace astro::detail
