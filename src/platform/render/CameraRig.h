// A camera rig: moves its camera after every behaviour's frame step so that the view follows a
// target, with damping and a dead zone, and owns the view's orthographic size.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/render/Bounds.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace astro {

class Camera;

/// Sits on the camera's object (the Camera is that object's own, or the first in its children).
/// In lateUpdate, when the target has left the dead zone around the view's centre, the rig moves
/// towards the place that puts the target back on the zone's edge; damping slows that move.
/// Its z never changes. The rig moves in scaled time, so a paused game holds the view.
class CameraRig : public Behaviour {
 public:
  /// The object followed; an empty handle (or a removed target) holds the view where it is.
  Handle<GameObject> follow;
  /// Per axis, seconds in which the remaining distance shrinks to about a third (a time
  /// constant); 0 follows at once.
  glm::vec2 damping{0.2f, 0.2f};
  /// Width and height, world units, of the zone around the view's centre in which the target
  /// moves without moving the view.
  glm::vec2 deadZone{0.0f, 0.0f};
  /// Where the target sits relative to the view's centre, world units.
  glm::vec2 offset{0.0f, 0.0f};
  /// Centres on the target when the rig starts.
  bool snapOnStart = true;
  /// When set, the view never shows what lies outside this rectangle (a level's edges).
  std::optional<Bounds> limits;

  Camera* camera() const;
  /// Half the visible height, world units (the camera's own value).
  float orthographicSize() const;
  void setOrthographicSize(float size);
  /// Puts the view on the target at once.
  void snapToTarget();
  /// The nearest view centre that keeps the view inside the limits.
  glm::vec2 keepInside(glm::vec2 centre) const;
  /// Where the rig sees its target: moved by physics, between its last two steps, as it is drawn
  /// (PhysicsWorld::motionShift, whether or not drawing interpolates), so the view glides with it.
  glm::vec2 targetPosition() const;

  void start() override;
  void lateUpdate() override;

 private:
  float detachedSize_ = 5.0f;  // kept when there is no camera, so the value still reads back
};

}  // namespace astro
