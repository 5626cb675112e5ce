// A backdrop layer that follows a fraction of the camera's movement and jumps by its own width
// when the camera has moved far enough, so it never runs out.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

class parallax : public astro::Behaviour {
 public:
  astro::Handle<astro::GameObject> cameraPlayer;
  float speedParallax = 0.5f;  ///< 0 fixed in the world, 1 moves with the camera

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void fixedUpdate() override;

 private:
  float length = 0.0f;
  float startPos = 0.0f;
};
