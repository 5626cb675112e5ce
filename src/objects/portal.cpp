// The portal's sound source and its entry rule.
#include "objects/portal.h"

#include "common/chavesDosAjustes.h"
#include "common/tags.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Settings.h"
#include "player/astronautaControle.h"

void portal::start() {
  animator = gameObject().getComponent<astro::Animator>();
  som = &gameObject().addComponent<astro::AudioSource>();
  som->clip = somMorte;
  som->setVolume(kVolumeSom);
  som->playOnStart = false;
}

void portal::onTriggerEnter(astro::Collider2D& other) {
  if (!other.gameObject().compareTag(tags::kPlayer) || join) return;
  // A dead astronaut sliding on with its last input does not light the portal: it never wins.
  auto* astronauta = other.bodyObject().getComponent<astronautaControle>();
  if (astronauta && astronauta->vidas <= 0) return;
  if (animator) animator->setBool("join", true);
  join = true;
  if (som && astro::Settings::instance().getInt(chaves::kSom) == 1) som->play();
}
