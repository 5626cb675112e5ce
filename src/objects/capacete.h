// A helmet lying in the level: an extra life. The astronaut's touch gives one life through the
// level manager and sends the helmet flying up and to the left until it goes 1 s later. Its glow
// and animation sleep while the camera is away.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class Animator;
class Collider2D;
class GameObject;
class Light2D;
}  // namespace astro
class ativadorItem;

class capacete : public astro::Behaviour {
 public:
  static constexpr float kSubida = 8.0f;  ///< units per second upward after the pickup
  static constexpr float kRecuo = 12.0f;  ///< units per second toward -x after the pickup
  static constexpr float kTempoAteSumir = 1.0f;

  bool isActive = false;
  astro::Handle<ativadorItem> ativadorItemCheck;

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;
  void onTriggerEnter(astro::Collider2D& other) override;
  void onTriggerExit(astro::Collider2D& other) override;

  bool pego() const { return pego_; }

 private:
  void aplicaAtivacao();
  void pega();
  astro::Sequence hideStar();

  astro::Animator* animator = nullptr;
  bool pego_ = false;
  astro::Handle<astro::GameObject> canvasManager;
  astro::Light2D* luzInterna = nullptr;
  /// A dead astronaut lying on the helmet: it takes the helmet once it is revived, if still there.
  astro::Handle<astro::Collider2D> astronautaCaido;
};
