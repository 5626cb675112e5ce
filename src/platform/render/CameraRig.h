// A camera rig: moves its camera after every behaviour's frame step so that the view follows a
// target, with damping and a dead zone, and owns the view's orthographic size.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/render/Bounds.h"

namespace astro {

class Camera;

/// Sits on the camera's object (the Camera is that object's own, or the first in its children).
/// In lateUpdate, when the place it aims at (the target, moved by the look-ahead, the fall lead
/// and `offset`) has left the dead zone around the view's centre, the rig moves towards the place
/// that puts it back on the zone's edge; damping slows that move. Its z never changes. The rig
/// moves in scaled time, so a paused game holds the view.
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
  /// World units the rig aims ahead of the target in the way it last ran (right until it has
  /// run), so the view shows more of the way it goes; 0 looks nowhere ahead.
  float lookAhead = 0.0f;
  /// World units per second at which that aim slides over when the target turns round.
  float lookAheadSpeed = 4.0f;
  /// Horizontal speed, world units per second, from which the target counts as running one way.
  float runSpeed = 1.0f;
  /// Downward speed, world units per second, beyond which the target counts as falling (0: never).
  /// Falling, the rig follows it down with fallDamping instead of damping.y, and aims lower by
  /// fallLead seconds of the speed past fallSpeed, so the ground it lands on comes into view first.
  float fallSpeed = 0.0f;
  float fallDamping = 0.05f;
  float fallLead = 0.0f;
  /// World units the rig aims lower once the target has fallen fallViewAfter units below the top
  /// of its flight, eased in over fallViewEase seconds and out over fallViewReturn seconds after
  /// it stops falling, so a drop shows the floor it lands on (0: never). Meanwhile the rig follows
  /// down with fallDamping.
  float fallView = 0.0f;
  float fallViewAfter = 1.0f;
  float fallViewEase = 0.2f;
  float fallViewReturn = 0.5f;
  /// World units per second squared; above 0, the view drawn chases the place the rig follows
  /// with at most this change of speed, braking in time, so a hit, a landing or a turn never
  /// jolts it. The followed place (followPosition()) moves exactly as it would without it.
  float maxAcceleration = 0.0f;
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
  /// The place the rig follows: the drawn view's centre, or with maxAcceleration the place the
  /// view chases. Areas that wake the level belong here, so a gentler view never changes play.
  glm::vec2 followPosition() const;
  /// The look-ahead now in use: world units ahead of the target along x, signed.
  float lead() const { return lead_; }

  void start() override;
  void lateUpdate() override;

 private:
  /// The target's velocity: its body's, or its motion since the last frame.
  glm::vec2 targetVelocity(glm::vec2 at, float dt) const;
  /// Follows the target's flight for fallView; returns whether it is dropping now.
  bool updateFallView(glm::vec2 at, glm::vec2 velocity, float dt);
  /// One frame of the drawn view's chase of the followed place; returns the view's new centre.
  glm::vec2 chase(glm::vec2 view, glm::vec2 followed, glm::vec2 followedVelocity, float dt);

  float detachedSize_ = 5.0f;  // kept when there is no camera, so the value still reads back
  float lead_ = 0.0f;
  float direction_ = 1.0f;  // +1 right, -1 left: the way the target last ran
  float topOfFlight_ = 0.0f;  // the target's height when it last went up or stood
  float fallBlend_ = 0.0f;    // 0 to 1: how much of fallView the aim uses now
  bool seenFall_ = false;
  glm::vec2 lastTarget_{0.0f};
  bool seenTarget_ = false;
  // With maxAcceleration: the followed place and the drawn view's speed.
  std::optional<glm::vec2> followed_;
  glm::vec2 viewVelocity_{0.0f};
};

}  // namespace astro
