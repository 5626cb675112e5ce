// The astronaut's sound effects by index: 0 hurt, 1 shot, 2 jump, 3 footsteps. One source per
// clip, so effects overlap and the footsteps can be asked whether they still sound.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"

class audioManagerPlayer : public astro::Behaviour {
 public:
  static constexpr float kVolume = 0.8f;

  /// The sound player of the running level; empty once its object is gone.
  static audioManagerPlayer* aMPlayer();

  std::vector<std::shared_ptr<astro::AudioClip>> clips;
  std::vector<astro::AudioSource*> audioSources;

  void awake() override;
  void start() override;
  void onDestroy() override;

  /// Plays clip pos once on its own source when "som" is 1 (overlapping what it already plays).
  void playSound(int pos);
  /// Plays clip pos once when "som" is 1 and its source is silent.
  void playSoundOne(int pos);

 private:
  astro::AudioSource* source(int pos);
};
