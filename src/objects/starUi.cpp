// The star icon's pop and sound.
#include "objects/starUi.h"

#include "common/chavesDosAjustes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Settings.h"

void starUi::start() {
  tomaComponentes();
}

void starUi::tomaComponentes() {
  animator = gameObject().getComponent<astro::Animator>();
  audioSource = gameObject().getComponent<astro::AudioSource>();
}

void starUi::pego() {
  // A star may be taken in the very frame the icon is made, before the icon's start.
  if (!started()) tomaComponentes();
  if (animator) animator->setTrigger("catch");
  if (audioSource && astro::Settings::instance().getInt(chaves::kSom) == 1) audioSource->play();
}
