// SDL_mixer behind the audio sources.
#include "platform/audio/detail/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace astro::audio {

namespace {
// Wraps the one mixer device and remembers which voice holds each channel and the music stream.
// Calls that change a running sound carry the voice's id and do nothing unless that voice still
// holds the slot, because the mixer reuses finished channels. open() has to succeed before play()
// or playMusic() can start a sound; muting can be set earlier and is applied on opening.
constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

int mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

Output& Output::instance() {
  static Output output;
  return output;
}

bool Output::open() {
  if (tried_) return open_;
  // Set before the attempt, so a failed opening is neither retried nor logged again.
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::error(fmt::format("AUDIO DEVICE UNAVAILABLE: {}", SDL_GetError()));
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    log::error(fmt::format("AUDIO DEVICE UNAVAILABLE: {}", Mix_GetError()));
    return false;
  }
  Mix_AllocateChannels(kChannels);
  channelVoice_.assign(kChannels, 0);
  open_ = true;
  if (muted_) Mix_MasterVolume(0);
  return true;
}

int Output::play(Mix_Chunk* chunk, bool loop, float volume, std::uint64_t voice) {
  if (!open_ || !chunk) return -1;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return -1;
  // Set on each start, since a channel keeps the volume its last voice left.
  Mix_Volume(channel, mixVolume(volume));
  channelVoice_[static_cast<size_t>(channel)] = voice;
  return channel;
}

bool Output::playing(int channel, std::uint64_t voice) const {
  return open_ && channel >= 0 && channel < static_cast<int>(channelVoice_.size()) &&
         channelVoice_[static_cast<size_t>(channel)] == voice && Mix_Playing(channel);
}

void Output::setVolume(int channel, float volume, std::uint64_t voice) {
  if (playing(channel, voice)) Mix_Volume(channel, mixVolume(volume));
}

void Output::halt(int channel, std::uint64_t voice) {
  if (!playing(channel, voice)) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<size_t>(channel)] = 0;
}

bool Output::playMusic(Mix_Music* music, bool loop, float volume, std::uint64_t voice) {
  if (!open_ || !music) return false;
  // The two play calls count differently: for music 1 means a single play, for a channel 0 means
  // no repeats. Starting a piece replaces the current one, and the new id makes the former voice's
  // checks fail.
  if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
    log::error(fmt::format("MUSIC CANNOT PLAY: {}", Mix_GetError()));
    return false;
  }
  musicVolume_ = mixVolume(volume);
  Mix_VolumeMusic(muted_ ? 0 : musicVolume_);
  musicVoice_ = voice;
  return true;
}

bool Output::musicPlaying(std::uint64_t voice) const {
  return open_ && musicVoice_ == voice && Mix_PlayingMusic();
}

void Output::setMusicVolume(float volume, std::uint64_t voice) {
  if (!musicPlaying(voice)) return;
  musicVolume_ = mixVolume(volume);
  Mix_VolumeMusic(muted_ ? 0 : musicVolume_);
}

void Output::setMuted(bool muted) {
  muted_ = muted;
  if (!open_) return;
  // The master volume scales every channel; the music stream has only its own volume.
  Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
  Mix_VolumeMusic(muted ? 0 : musicVolume_);
}

void Output::haltMusic(std::uint64_t voice) {
  if (!musicPlaying(voice)) return;
  Mix_HaltMusic();
  musicVoice_ = 0;
}

}  // namespace astro::audio
