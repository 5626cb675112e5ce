// The star plant: a solid plant that blocks the way and that the astronaut may stand on. Any one
// bullet bursts it: it vanishes in its particles, sounds, reports the plants achievement through
// the level manager and goes 2 s later. Its animation sleeps while the camera is away.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace astro
class ativadorItem;

class plantaComEstrelas : public astro::Behaviour {
 public:
  static constexpr float kVolumeSom = 0.5f;
  static constexpr float kTempoAteSumir = 2.0f;  ///< seconds from the shot to removal

  /// The destruction sound, the clip of the plant's own sound source.
  std::shared_ptr<astro::AudioClip> somMorte;
  bool isActive = false;
  astro::Handle<ativadorItem> ativadorItemCheck;

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;
  /// The hit rule: any bullet, whatever its damage. Without a particle effect the plant keeps
  /// its collider and stays visible, so each further bullet starts another death sequence.
  void onCollisionEnter(const astro::Collision2D& collision) override;

  /// Reports the achievement at once, waits 2 s and removes the plant.
  astro::Sequence DestroiElemento();

 private:
  astro::ParticleSystem* particleSystem = nullptr;
  astro::AudioSource* som = nullptr;
  astro::Animator* animator = nullptr;
};
