// Firing: a bullet at the gun's position, unrotated, and the shot sound.
#include "player/arma.h"

#include "common/tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "player/astronautaControle.h"
#include "player/audioManagerPlayer.h"
#include "player/moveBala.h"

namespace {
constexpr int kSomTiro = 1;
}

void arma::start() {
  if (astro::GameObject* player = scene().findWithTag(tags::kPlayer)) {
    astronautaControle_ = player->getComponent<astronautaControle>();
    amPlayer = player->getComponentInChildren<audioManagerPlayer>();
  }
}

void arma::update() {
  astronautaControle* astronauta = astronautaControle_.get();
  // No shots once the level is passed, the lives are gone or the game is paused. Without an
  // astronaut the test is skipped and the gun still fires.
  if (astronauta && (astronauta->passou || astronauta->vidas <= 0 || astronauta->pausado)) return;
  // Only the on-screen button fires; the device view is not read here.
  if (!engine().input().getButtonDown("Fire1", astro::Input::View::Virtual)) return;
  glm::vec3 onde = transform().position();
  astro::GameObject& nova = scene().instantiate(bala, {onde.x, onde.y, 0.0f});
  // The bullet learns the astronaut's x, not the gun's, and only when both the bullet's component
  // and the astronaut exist.
  if (auto* voo = nova.getComponent<moveBala>(); voo && astronauta) {
    voo->disparadaDe = astronauta->transform().position().x;
  }
  if (audioManagerPlayer* som = amPlayer.get()) som->playSound(kSomTiro);
}
