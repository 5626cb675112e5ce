// The jump plant's contact behaviour: the astronaut's touch starts the plant's bounce (the
// animation bool "pula") and its spring sound. The throw itself comes from the state behaviour
// `pulaPlanta` when the bounce state ends.
#pragma once

#include "platform/engine/Behaviour.h"

namespace astro {
class Animator;
class AudioSource;
}  // namespace astro

class pulaPlantaControl : public astro::Behaviour {
 public:
  /// The animation bool that is true while a bounce is under way.
  static constexpr const char* kPula = "pula";

  void start() override;
  /// The touch rule. Touches during a bounce change nothing; the sound plays whatever the
  /// stored setting "som" says.
  void onCollisionEnter(const astro::Collision2D& collision) override;

 private:
  astro::Animator* animator = nullptr;
  astro::AudioSource* audioSource = nullptr;
};
