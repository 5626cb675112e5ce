// Reads how long a WAV or Ogg Vorbis file plays, without a device.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace astro::audio {

/// Seconds of sound in the file; nothing, with the fault in error, when it cannot be read.
std::optional<double> clipLength(const std::filesystem::path& file, std::string& error);

}  // namespace astro::audio
