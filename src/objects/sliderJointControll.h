// The sliding platform: a body on a slider joint whose motor pushes it along the joint's line.
// The motor starts at full strength and is weakened for good by the first contact of any kind,
// so a light platform becomes a lift that sinks only when ridden and a heavy one a ledge that
// collapses once touched.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/render/Atlas.h"

namespace astro {
class SliderJoint2D;
}

class sliderJointControll : public astro::Behaviour {
 public:
  static constexpr float kVelocidadeMotor = 3.0f;  ///< units per second along the joint's line
  static constexpr float kForcaInicial = 100.0f;   ///< the motor's most force until first touched
  static constexpr float kForcaTocada = 39.0f;     ///< ... and from the first contact on

  /// The look after the first contact (a collapsing ledge cracks); nothing drawable keeps the look.
  astro::Sprite aposToque;

  void start() override;
  /// Any solid contact, whatever it is with.
  void onCollisionEnter(const astro::Collision2D& collision) override;

  bool tocada() const { return tocada_; }

 private:
  astro::SliderJoint2D* sliderJoint2d = nullptr;
  bool tocada_ = false;
};
