// The flying monster: while awake it turns to face the astronaut every frame and flies straight
// at it until it is within one unit. It calls out every 0.75 s while awake, and each hit at or
// below half its life makes it 2 u/s faster.
#pragma once

#include <glm/glm.hpp>

#include "objects/inimigoBase.h"
#include "platform/engine/Handle.h"

namespace astro {
class GameObject;
class Transform;
}  // namespace astro

class inimigoSegue : public inimigoBase {
 public:
  static constexpr float kVidaPadrao = 20.0f;
  static constexpr float kIntervaloSom = 0.75f;    ///< seconds between idle calls
  static constexpr float kDistanciaParada = 1.0f;  ///< units: closer than this it only turns
  static constexpr float kAceleracao = 2.0f;       ///< units per second added per late hit

  inimigoSegue() { vida = kVidaPadrao; }

  astro::Handle<astro::GameObject> target;  ///< what it chases; the astronaut when not set
  float speed = 2.0f;                       ///< units per second

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;

  /// Turns the object so its +x axis points from `de` toward `para` with its y axis on the upper
  /// side: a tilt about z, mirrored by a half turn about the vertical axis when the target lies
  /// toward -x. Straight above or below it keeps its mirroring; on the same spot, its turn.
  static void olhaPara(astro::Transform& transform, glm::vec3 de, glm::vec3 para, bool& espelhado);

 protected:
  void ferido() override;
  astro::Collider2D* colisorProprio() const override;
  const std::string& conquista() const override;

 private:
  void persegue();

  bool espelhado = false;  ///< the half turn about the vertical axis is on
};
