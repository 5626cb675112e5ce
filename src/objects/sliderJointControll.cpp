// The sliding platform's motor.
#include "objects/sliderJointControll.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/SpriteRenderer.h"

// Starts the slider's motor at full force and drops it to the lower force on contact. The motor
// call is repeated at every contact, while the flag limits the sprite change to the first.
void sliderJointControll::start() {
  sliderJoint2d = gameObject().getComponent<astro::SliderJoint2D>();
  if (sliderJoint2d) sliderJoint2d->setMotor(kVelocidadeMotor, kForcaInicial);
}

void sliderJointControll::onCollisionEnter(const astro::Collision2D&) {
  if (sliderJoint2d) sliderJoint2d->setMotor(kVelocidadeMotor, kForcaTocada);
  if (!tocada_ && aposToque.drawable()) {
    if (auto* desenho = gameObject().getComponent<astro::SpriteRenderer>()) desenho->setSprite(aposToque);
  }
  tocada_ = true;
}
