// The one music player of the run, kept across scene loads: clip 0 is the menu music, clip 1
// the level music; it plays only while the stored setting "musica" is 1.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"

namespace astro {
class Scene;
}

class musicManager : public astro::Behaviour {
 public:
  /// The music player of the run; empty until the first one is made.
  static musicManager* mManager();

  std::vector<std::shared_ptr<astro::AudioClip>> clips;
  astro::AudioSource* audioSources = nullptr;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void playMusic(int pos);
  void stopMusic();
};

/// Makes the music player with the game's two tracks, unless the run already has one. Every
/// scene calls it first thing, so the player holds its source before any screen asks for music.
void garanteMusicManager(astro::Scene& scene);
