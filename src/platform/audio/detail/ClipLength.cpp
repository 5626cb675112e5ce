// Clip lengths: WAV through SDL's reader (which needs no device), Ogg Vorbis through libvorbisfile.
#include "platform/audio/detail/ClipLength.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <fstream>

namespace astro::audio {

namespace {

// Finds a clip's playing time by looking at the first four bytes of the file and handing it to the
// WAV or the Ogg reader. Each reader opens the file again by path, releases what the library gave
// it before judging the result, and reports failure as an empty optional with a reason in error.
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
  // Integer division drops a partial last frame. 16-bit stereo at 44100 Hz has 4-byte frames, so
  // 176400 bytes make 44100 frames, or 1.0 second.
  return static_cast<double>(bytes / static_cast<Uint32>(frameBytes)) / formato.freq;
}

std::optional<double> oggLength(const std::filesystem::path& file, std::string& error) {
  OggVorbis_File vorbis;
  if (int code = ov_fopen(file.string().c_str(), &vorbis); code != 0) {
    error = code == OV_ENOTVORBIS ? "the Ogg stream is not Vorbis" : "not a readable Ogg Vorbis stream";
    return std::nullopt;
  }
  const double seconds = ov_time_total(&vorbis, -1);
  ov_clear(&vorbis);
  if (seconds < 0) {
    error = "the Ogg Vorbis stream has no length";
    return std::nullopt;
  }
  return seconds;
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
  // The gcount() test rejects files shorter than four bytes; the extension is not consulted.
  if (in.gcount() == 4 && std::memcmp(magic, "RIFF", 4) == 0) return wavLength(file, error);
  if (in.gcount() == 4 && std::memcmp(magic, "OggS", 4) == 0) {
    in.close();
    return oggLength(file, error);
  }
  error = "neither a WAV nor an OGG file";
  return std::nullopt;
}

}  // namespace astro::audio
