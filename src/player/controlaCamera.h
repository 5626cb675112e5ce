// Zooms the level's camera out while the astronaut moves fast and back in when it slows.
#pragma once

#include "common/afinacao.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class CameraRig;
class Rigidbody2D;
}  // namespace astro

class controlaCamera : public astro::Behaviour {
 public:
  static constexpr float kVelocidadeAfasta = 17.0f;                    ///< units/s: faster zooms out
  static constexpr float kVelocidadeAproxima = 16.0f;                  ///< units/s: slower zooms in
  static constexpr float kTamanhoMaximo = 6.4f;                        ///< units, half the visible height
  static constexpr float kTamanhoMinimo = afinacao::kTamanhoDaCamera;  ///< the level's starting size
  static constexpr float kTaxaAfasta = 2.0f;                           ///< size units per second
  static constexpr float kTaxaAproxima = 1.0f;                         ///< size units per second

  astro::CameraRig* cameraRig = nullptr;
  astro::Handle<astro::Rigidbody2D> follow;

  void start() override;
  void update() override;
};
