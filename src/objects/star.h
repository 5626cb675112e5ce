// A star to collect: the astronaut's touch counts it once with the level manager, makes the
// display's star icon react, and sends the star flying up and to the right (while it is awake)
// until it goes 1 s later.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class Animator;
class GameObject;
}  // namespace astro
class ativadorItem;

class star : public astro::Behaviour {
 public:
  static constexpr float kSubida = 8.0f;   ///< units per second upward after the pickup
  static constexpr float kAvanco = 12.0f;  ///< units per second toward +x after the pickup
  static constexpr float kTempoAteSumir = 1.0f;

  bool isActive = false;
  astro::Handle<ativadorItem> ativadorItemCheck;

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;
  void onTriggerEnter(astro::Collider2D& other) override;

  bool pego() const { return pego_; }

 private:
  astro::Sequence hideStar();

  astro::Animator* animator = nullptr;
  bool pego_ = false;
  astro::Handle<astro::GameObject> canvasManager;
  astro::Handle<astro::GameObject> starUi;
};
