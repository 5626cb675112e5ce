// Reading the game's sound files back in tests: WAV samples and decoded Ogg Vorbis.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace astro::test {

// Samples run from -1 to 1. Both readers keep left and right equally long, which peakDb and rmsDb
// rely on. A file that cannot be read gives an empty Pcm with rate 0.
struct Pcm {
  int channels = 0;
  long rate = 0;
  int bits = 0;
  std::vector<float> left, right;  ///< right repeats left for mono
};

// Reads a plain 44-byte header at fixed offsets and takes what follows as 16-bit mono samples; it
// does not search for chunks.
inline Pcm readWav(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Pcm p;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return p;
  auto le32 = [&](size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
  };
  p.channels = b[22];
  p.rate = static_cast<long>(le32(24));
  p.bits = b[34];
  // Takes the smaller of the stated data size and the bytes present, so a file cut short is not
  // read past its end.
  const size_t count = std::min<size_t>(le32(40), b.size() - 44) / 2;
  for (size_t i = 0; i < count; ++i) {
    // Low byte first: bytes 0x00 0x40 give 16384, which becomes 0.5.
    const auto v = static_cast<int16_t>(b[44 + 2 * i] | (b[45 + 2 * i] << 8));
    p.left.push_back(v / 32768.0f);
  }
  p.right = p.left;
  return p;
}

inline Pcm decodeOgg(const std::filesystem::path& path) {
  Pcm p;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) return p;
  vorbis_info* vi = ov_info(&vf, -1);
  p.channels = vi->channels;
  p.rate = vi->rate;
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    // Zero is the end of the stream and a negative number an error; both stop the loop and keep
    // what was decoded so far.
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) {
      p.left.push_back(pcm[0][i]);
      p.right.push_back(pcm[p.channels > 1 ? 1 : 0][i]);
    }
  }
  ov_clear(&vf);
  return p;
}

/// Peak of both channels in dBFS.
inline double peakDb(const Pcm& p) {
  float peak = 0;
  for (size_t i = 0; i < p.left.size(); ++i) peak = std::max({peak, std::abs(p.left[i]), std::abs(p.right[i])});
  // The small term keeps the logarithm finite: silence gives -240 dB.
  return 20 * std::log10(peak + 1e-12);
}

/// RMS in dBFS of samples [from, to) (seconds), both channels.
inline double rmsDb(const Pcm& p, double from = 0, double to = 1e9) {
  const auto a = static_cast<size_t>(from * p.rate);
  // The default end lies far past any sound and is cut to the number of samples.
  const auto z = std::min(p.left.size(), static_cast<size_t>(to * p.rate));
  double sum = 0;
  for (size_t i = a; i < z; ++i) sum += p.left[i] * p.left[i] + p.right[i] * p.right[i];
  // Mean power over both channels, hence the 2, and 10 rather than 20 in front of the logarithm.
  // Silence gives -120 dB.
  return 10 * std::log10(sum / (2.0 * std::max<size_t>(z - a, 1)) + 1e-12);
}

}  // namespace astro::test
