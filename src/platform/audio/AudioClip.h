// A sound clip read from a WAV or OGG file: its length is known from the file alone (so a run
// without an audio device knows it too); its samples are decoded for the mixer when one is open.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace astro {

class AudioClip {
 public:
  /// Effects are decoded whole and mixed freely; music is streamed, one piece at a time.
  enum class Kind { Effect, Music };

  /// A clip by asset path ("sounds/pulo.wav"), shared while anything holds it. Null, after an
  /// error line naming the file and the fault, when it is missing or unreadable.
  static std::shared_ptr<AudioClip> load(std::string_view assetPath, Kind kind = Kind::Effect);
  /// The same for a file path outside the assets.
  static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file, Kind kind = Kind::Effect);

  AudioClip(std::string name, std::filesystem::path file, Kind kind, double seconds);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }
  Kind kind() const { return kind_; }
  /// Length in seconds.
  double length() const { return length_; }

  /// The decoded samples for the open mixer (null without one, or when decoding fails).
  Mix_Chunk* chunk();
  /// The stream for the open mixer (music clips).
  Mix_Music* music();

 private:
  std::string name_;
  std::filesystem::path file_;
  Kind kind_;
  double length_;
  Mix_Chunk* chunk_ = nullptr;
  Mix_Music* music_ = nullptr;
  bool decodeFailed_ = false;
};

}  // namespace astro
