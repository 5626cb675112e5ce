// Voices of an audio source, on the mixer when there is one and always on the clock.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/detail/AudioOutput.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace astro {

namespace {
// Keeps a list of voices per source and decides from the engine's clock when each has ended,
// whether or not the mixer plays it. play() and playOneShot() go through startVoice(), which asks
// the output for a channel or the music stream; the queries call prune() first to drop finished
// voices. Ids come from one counter shared by the sources and start at 1, because the output uses
// 0 for no voice.
std::uint64_t g_nextVoice = 1;
}

double AudioSource::now() const {
  return scene().engine().time().unscaledTime;
}

// A streamed voice must also still own the music stream, since another source can take it over.
// With a start of 10 and a length of 2.5, an unlooped voice sounds at 12.4 and has ended at 12.5.
bool AudioSource::sounding(const Voice& v, double at) const {
  if (v.streamed) return audio::Output::instance().musicPlaying(v.id) && (v.loop || at - v.start < v.clip->length());
  return v.loop || at - v.start < v.clip->length();
}

void AudioSource::prune() const {
  const double at = now();
  std::erase_if(voices_, [&](const Voice& v) { return !sounding(v, at); });
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  prune();
  auto& out = audio::Output::instance();
  for (const Voice& v : voices_) {
    if (v.streamed) {
      out.setMusicVolume(volume_ * v.volumeScale, v.id);
    } else {
      out.setVolume(v.channel, volume_ * v.volumeScale, v.id);
    }
  }
}

void AudioSource::startVoice(const std::shared_ptr<AudioClip>& c, float volumeScale, bool looping, bool main) {
  Voice v{g_nextVoice++, c, now(), volumeScale, looping, main, -1, false};
  // open() comes before chunk() and music(), which give null while the output is closed. If
  // nothing can be played, the voice keeps channel -1 and is timed silently.
  if (!scene().engine().headless() && audio::Output::instance().open()) {
    auto& out = audio::Output::instance();
    if (c->kind() == AudioClip::Kind::Music) {
      v.streamed = out.playMusic(c->music(), looping, volume_ * volumeScale, v.id);
    } else {
      v.channel = out.play(c->chunk(), looping, volume_ * volumeScale, v.id);
    }
  }
  voices_.push_back(std::move(v));
}

void AudioSource::halt(const Voice& v) {
  auto& out = audio::Output::instance();
  if (v.streamed) {
    out.haltMusic(v.id);
  } else if (v.channel >= 0) {
    out.halt(v.channel, v.id);
  }
}

void AudioSource::play() {
  prune();
  for (const Voice& v : voices_) {
    if (v.main) halt(v);
  }
  std::erase_if(voices_, [](const Voice& v) { return v.main; });
  if (!clip || !isActiveAndEnabled()) return;
  startVoice(clip, 1.0f, loop, true);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  prune();
  startVoice(oneShot, std::clamp(volumeScale, 0.0f, 1.0f), false, false);
}

void AudioSource::stop() {
  for (const Voice& v : voices_) halt(v);
  voices_.clear();
}

bool AudioSource::isPlaying() const {
  prune();
  return !voices_.empty();
}

int AudioSource::voiceCount() const {
  prune();
  return static_cast<int>(voices_.size());
}

double AudioSource::time() const {
  prune();
  for (const Voice& v : voices_) {
    if (!v.main) continue;
    double elapsed = now() - v.start;
    double length = v.clip->length();
    // Looping time wraps: 7.5 seconds into a 3 second clip gives 1.5. The length check avoids fmod
    // by zero, which is NaN.
    return v.loop && length > 0 ? std::fmod(elapsed, length) : elapsed;
  }
  return 0.0;
}

void AudioSource::onEnable() {
  // startedOnce_ is set only when a clip is there, so enabling without one leaves the automatic
  // start for later.
  if (playOnStart && !startedOnce_ && clip) {
    startedOnce_ = true;
    play();
  }
}

void setAudioMuted(bool muted) {
  audio::Output::instance().setMuted(muted);
}
bool audioMuted() {
  return audio::Output::instance().muted();
}

}  // namespace astro
