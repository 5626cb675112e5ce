// Clip lengths: WAV through SDL's reader (which needs no device), OGG from the stream's pages:
// the last granule position of the first logical stream divided by its sample rate.
#include "platform/audio/detail/ClipLength.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace astro::audio {

namespace {

std::uint64_t littleEndian(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

std::optional<double> wavLength(const std::filesystem::path& file, std::string& error) {
  SDL_AudioSpec formato{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.string().c_str(), &formato, &buffer, &bytes)) {
    error = SDL_GetError();
    return std::nullopt;
  }
  SDL_FreeWAV(buffer);
  int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(formato.format) / 8) * formato.channels;
  if (frameBytes <= 0 || formato.freq <= 0) {
    error = "no sample format";
    return std::nullopt;
  }
  return static_cast<double>(bytes / static_cast<Uint32>(frameBytes)) / formato.freq;
}

std::optional<double> oggLength(const std::vector<unsigned char>& data, std::string& error) {
  constexpr std::size_t kPageHeader = 27;
  std::size_t at = 0;
  bool first = true;
  std::uint32_t serial = 0;
  double rate = 0;
  std::int64_t skip = 0;
  std::int64_t lastGranule = -1;
  while (at + kPageHeader <= data.size()) {
    const unsigned char* page = data.data() + at;
    if (std::memcmp(page, "OggS", 4) != 0) {
      error = "broken Ogg page at byte " + std::to_string(at);
      return std::nullopt;
    }
    std::size_t segments = page[26];
    if (at + kPageHeader + segments > data.size()) break;
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += page[kPageHeader + i];
    const unsigned char* packet = page + kPageHeader + segments;
    if (at + kPageHeader + segments + body > data.size()) break;  // a cut-off last page
    auto pageSerial = static_cast<std::uint32_t>(littleEndian(page + 14, 4));
    auto granule = static_cast<std::int64_t>(littleEndian(page + 6, 8));
    if (first) {
      first = false;
      serial = pageSerial;
      if (body >= 16 && packet[0] == 1 && std::memcmp(packet + 1, "vorbis", 6) == 0) {
        rate = static_cast<double>(littleEndian(packet + 12, 4));
      } else if (body >= 19 && std::memcmp(packet, "OpusHead", 8) == 0) {
        rate = 48000.0;  // Opus positions always count at 48 kHz
        skip = static_cast<std::int64_t>(littleEndian(packet + 10, 2));
      } else {
        error = "the Ogg stream is neither Vorbis nor Opus";
        return std::nullopt;
      }
    } else if (pageSerial == serial && granule >= 0) {
      lastGranule = granule;
    }
    at += kPageHeader + segments + body;
  }
  if (rate <= 0) {
    error = "no Ogg stream header";
    return std::nullopt;
  }
  if (lastGranule < 0) {
    error = "the Ogg stream holds no sound";
    return std::nullopt;
  }
  return static_cast<double>(std::max<std::int64_t>(0, lastGranule - skip)) / rate;
}

}  // namespace

std::optional<double> clipLength(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  char magic[4] = {};
  in.read(magic, 4);
  if (in.gcount() == 4 && std::memcmp(magic, "RIFF", 4) == 0) return wavLength(file, error);
  if (in.gcount() == 4 && std::memcmp(magic, "OggS", 4) == 0) {
    in.seekg(0);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return oggLength(data, error);
  }
  error = "neither a WAV nor an OGG file";
  return std::nullopt;
}

}  // namespace astro::audio
