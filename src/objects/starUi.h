// The star icon of the head-up display (tag "starUi"): pops and, with sound effects on, plays
// its sound when a star is taken.
#pragma once

#include "platform/engine/Behaviour.h"

namespace astro {
class Animator;
class AudioSource;
}  // namespace astro

class starUi : public astro::Behaviour {
 public:
  void start() override;
  /// Called by a star at its pickup.
  void pego();

 private:
  void tomaComponentes();

  astro::Animator* animator = nullptr;
  astro::AudioSource* audioSource = nullptr;
};
