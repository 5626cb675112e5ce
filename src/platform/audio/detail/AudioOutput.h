// The mixer: SDL_mixer opened on first use in a run with a window, its channels and the music
// stream lent to one voice at a time. A run without a device stays silent.
#pragma once

#include <cstdint>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace astro::audio {

class Output {
 public:
  static Output& instance();

  /// Opens the device the first time (logs once when it cannot); whether it is open.
  bool open();
  bool isOpen() const { return open_; }

  /// Starts a voice on a free channel; returns the channel, or -1 when none is free.
  int play(Mix_Chunk* chunk, bool loop, float volume, std::uint64_t voice);
  void setVolume(int channel, float volume, std::uint64_t voice);
  void halt(int channel, std::uint64_t voice);
  /// Whether the channel still plays this voice (a finished channel may serve another).
  bool playing(int channel, std::uint64_t voice) const;

  bool playMusic(Mix_Music* music, bool loop, float volume, std::uint64_t voice);
  void setMusicVolume(float volume, std::uint64_t voice);
  void haltMusic(std::uint64_t voice);
  bool musicPlaying(std::uint64_t voice) const;

  /// Silences the channels and the music without stopping them.
  void setMuted(bool muted);
  bool muted() const { return muted_; }

 private:
  Output() = default;
  bool open_ = false;
  bool tried_ = false;
  std::vector<std::uint64_t> channelVoice_;
  std::uint64_t musicVoice_ = 0;
  int musicVolume_ = 0;  // the music's own volume, given back when the mute ends
  bool muted_ = false;
};

}  // namespace astro::audio
