// A slider joint: holds a body on a straight line through a fixed point of the world, with an
// optional motor pushing it along the line and optional limits.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/physics/detail/Links.h"

namespace astro {

class Rigidbody2D;

/// Goes on an object with a Rigidbody2D (dynamic, for the motor to move it). The line runs
/// through the anchor's world position at the time the joint is first made, along the world
/// direction given by angle (0 is +x). The body cannot turn while on the joint.
/// Translation is measured along the line from that point; limits bound it. Without a body on
/// the object the joint waits (an error line names the object once).
class SliderJoint2D : public Component {
 public:
  SliderJoint2D() = default;
  ~SliderJoint2D() override;

  /// A point in the object's own space (0, 0 by default).
  glm::vec2 anchor() const { return anchor_; }
  void setAnchor(glm::vec2 anchor);
  /// The line's direction in degrees, counter-clockwise from +x.
  float angle() const { return angle_; }
  void setAngle(float degrees);

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  /// Motor speed in world units per second along the line, and the most force it may use.
  void setMotor(float speed, float maxForce);
  float motorSpeed() const { return motorSpeed_; }
  float maxMotorForce() const { return maxMotorForce_; }

  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  void setLimits(float lower, float upper);
  float lowerTranslation() const { return lower_; }
  float upperTranslation() const { return upper_; }

  /// How far along the line the body is, and how fast it moves along it.
  float jointTranslation() const;
  float jointSpeed() const;
  bool connected() const { return link_.joint != nullptr; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  void applySettings();
  void reconnect();
  glm::vec2 anchor_{0.0f};
  float angle_ = 0.0f;
  bool useMotor_ = false;
  float motorSpeed_ = 0.0f;
  float maxMotorForce_ = 10000.0f;
  bool useLimits_ = false;
  float lower_ = 0.0f;
  float upper_ = 0.0f;
  bool lineFixed_ = false;
  glm::vec2 lineOrigin_{0.0f};  ///< world point the line runs through, once fixed
  detail::JointLink link_;
};

}  // namespace astro
