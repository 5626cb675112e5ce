// The jump plant's touch rule.
#include "objects/pulaPlantaControl.h"

#include "common/tags.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

// Turns the astronaut's contact into a bounce and a sound, through components looked up once at
// start; either may be absent.
void pulaPlantaControl::start() {
  animator = gameObject().getComponent<astro::Animator>();
  audioSource = gameObject().getComponent<astro::AudioSource>();
}

void pulaPlantaControl::onCollisionEnter(const astro::Collision2D& collision) {
  if (!collision.gameObject || collision.objectTag() != tags::kPlayer) return;
  // The bool stays true until `pulaPlanta::onStateExit` clears it, which is what ties it to one
  // bounce.
  if (animator && !animator->getBool(kPula)) animator->setBool(kPula, true);
  if (audioSource && !audioSource->isPlaying()) audioSource->play();
}
