// The building blocks of the game's sound: oscillators, envelopes, a resonant filter, noise,
// loudness measurement and the WAV and Ogg Vorbis writers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace astro::audio {

constexpr int kSampleRate = 44100;

/// Bad content in a recipe or score: the message names the file and the place.
struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A fixed-seed xorshift generator: every build makes the same noise.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float next();  ///< uniform in [-1, 1)

 private:
  uint32_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };
Wave waveFrom(const std::string& name, const std::string& where);

/// One sample of a periodic wave at phase in [0, 1); `duty` shapes the square.
float oscillate(Wave wave, double phase, float duty, Noise& noise);

/// Attack, decay, sustain level, release (seconds); the note is held for `hold` seconds.
struct Envelope {
  float a = 0.005f, d = 0.1f, s = 0.7f, r = 0.1f;
  float at(float t, float hold) const;
  static Envelope from(const nlohmann::json& j, const std::string& where);
};

/// Chamberlin state-variable filter.
class Filter {
 public:
  enum class Kind { None, Lowpass, Highpass, Bandpass };
  Filter() = default;
  Filter(Kind kind, float q) : kind_(kind), damp_(1.0f / std::max(q, 0.5f)) {}
  float process(float in, float cutoffHz);
  static Kind kindFrom(const std::string& name, const std::string& where);

 private:
  Kind kind_ = Kind::None;
  float damp_ = 1.4f;
  float low_ = 0, band_ = 0;
};

struct Level {
  double peakDb = -120, rmsDb = -120;
};
/// Peak and RMS in dBFS; RMS counts only samples inside the sound (above -60 dB).
Level measure(const std::vector<float>& samples);
/// Scales to the RMS target without letting the peak pass `ceilingDb`; returns the level after.
Level normalise(std::vector<float>& samples, double rmsTargetDb, double ceilingDb);

void writeWav(const std::filesystem::path& path, const std::vector<float>& mono);
/// Interleaved stereo to Ogg Vorbis at the given quality (0..1), fixed stream serial.
void writeOgg(const std::filesystem::path& path, const std::vector<float>& stereo, float quality,
              const std::string& title);

nlohmann::json readJson(const std::filesystem::path& path);
double noteFrequency(const std::string& note, const std::string& where);  ///< "A4" -> 440

}  // namespace astro::audio
