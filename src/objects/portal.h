// The exit portal (tag "portal"): when the living astronaut enters it lights up in its joined
// state and sounds once. The astronaut's own side of the entry wins the level.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"

namespace astro {
class Animator;
class AudioSource;
}  // namespace astro

class portal : public astro::Behaviour {
 public:
  static constexpr float kVolumeSom = 0.7f;

  std::shared_ptr<astro::AudioClip> somMorte;  ///< the portal's sound

  void start() override;
  void onTriggerEnter(astro::Collider2D& other) override;

  bool juntou() const { return join; }

 private:
  astro::Animator* animator = nullptr;
  bool join = false;
  astro::AudioSource* som = nullptr;
};
