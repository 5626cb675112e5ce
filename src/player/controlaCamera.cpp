// The speed-driven zoom.
#include "player/controlaCamera.h"

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/CameraRig.h"

// The followed body's speed, found through the rig's target at start, moves the camera size each
// frame by a rate times the frame time.
void controlaCamera::start() {
  cameraRig = gameObject().getComponent<astro::CameraRig>();
  if (cameraRig) {
    if (astro::GameObject* alvo = cameraRig->follow.get()) follow = alvo->getComponent<astro::Rigidbody2D>();
  }
}

void controlaCamera::update() {
  astro::Rigidbody2D* corpo = follow.get();
  if (!cameraRig || !corpo) return;
  float velocidade = glm::length(corpo->velocity());
  float tamanho = cameraRig->orthographicSize();
  // Between 16 and 17 the size holds, so a speed wavering around one limit does not reverse the
  // zoom.
  if (velocidade > kVelocidadeAfasta) {
    if (tamanho < kTamanhoMaximo) cameraRig->setOrthographicSize(tamanho + kTaxaAfasta * deltaTime());
  } else if (velocidade < kVelocidadeAproxima) {
    if (tamanho > kTamanhoMinimo) cameraRig->setOrthographicSize(tamanho - kTaxaAproxima * deltaTime());
  }
}
