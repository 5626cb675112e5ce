// The walking monster: patrols a stretch of floor at a steady speed and turns where a probe
// ahead of its feet finds no floor. It sleeps while the camera is away, calls out every 2 s
// while awake, and walks faster with each hit at or below half its life.
#pragma once

#include <glm/glm.hpp>

#include "objects/inimigoBase.h"
#include "platform/engine/Handle.h"

namespace astro {
class GameObject;
}

class inimigo1 : public inimigoBase {
 public:
  static constexpr float kIntervaloSom = 2.0f;  ///< seconds between idle calls

  float velocidade = 2.0f;  ///< units per second
  /// The turn state: false walks toward +x with rotation (0, 0, 0), true toward -x with the
  /// half turn (0, 180, 0).
  bool isRight = false;
  astro::Handle<astro::GameObject> groundCheck;  ///< where the floor probe starts
  bool isSubsolo = false;
  float distancia = 0.5f;  ///< length of the floor probe, units

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;

 protected:
  void ferido() override;
  astro::Collider2D* colisorProprio() const override;

 private:
  void anda();
  /// Whether the floor probe from this point finds ground or a secret room's cover.
  bool temChao(glm::vec2 origem) const;
  void vira();
};
