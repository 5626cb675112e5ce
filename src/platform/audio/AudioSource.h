// An audio source on a scene object: a clip, a volume and a loop flag; play from the start
// (cutting off its previous play), play once on top of whatever sounds, stop, and is-playing.
// An object may carry several. Sound keeps playing through a pause (it runs on real time).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace astro {

/// With a window and an audio device the voices play through SDL_mixer. Headless, or without
/// a device, they play silently on the engine's unscaled clock for exactly the clip's length,
/// so isPlaying() answers as it would with sound.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  /// Repeats the clip started by play() until stopped.
  bool loop = false;
  /// Plays the clip when the source first takes part in the scene (off by default).
  bool playOnStart = false;

  float volume() const { return volume_; }
  /// 0 to 1; applies at once to what is sounding.
  void setVolume(float volume);

  /// Plays the clip from its start, cutting off what play() started before. One-shots go on.
  void play();
  /// Plays a clip once at the source's volume times volumeScale, overlapping everything else.
  void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  /// Stops everything the source plays.
  void stop();
  /// Something started by play() or playOneShot() is still sounding.
  bool isPlaying() const;
  /// Voices sounding now (the main one and the one-shots).
  int voiceCount() const;
  /// Seconds into the clip started by play() (0 when it is not playing).
  double time() const;

  void onEnable() override;
  void onDisable() override { stop(); }
  void onDestroy() override { stop(); }

 private:
  struct Voice {
    std::uint64_t id;
    std::shared_ptr<AudioClip> clip;
    double start;
    float volumeScale;
    bool loop;
    bool main;
    int channel;  // -1 when silent or streamed
    bool streamed;
  };
  double now() const;
  bool sounding(const Voice& v, double at) const;
  void prune() const;
  void startVoice(const std::shared_ptr<AudioClip>& c, float volumeScale, bool looping, bool main);
  void halt(const Voice& v);

  float volume_ = 1.0f;
  bool startedOnce_ = false;
  mutable std::vector<Voice> voices_;
};

/// Silences every voice and the music while on (the window lost the focus), without stopping
/// them: they go on and are heard again when it goes off.
void setAudioMuted(bool muted);
bool audioMuted();

}  // namespace astro
