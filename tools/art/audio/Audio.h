// The two jobs of the audio generator: the sound effects and a music track.
#pragma once

#include <filesystem>
#include <optional>

namespace astro::audio {

/// Synthesises every sound of the recipe book into `outDir`; prints peak and RMS per file.
int buildEffects(const std::filesystem::path& book, const std::filesystem::path& outDir);

/// Sequences one score into a looping Ogg Vorbis track; prints its peak and RMS.
/// quality, when given, replaces the score's own Vorbis quality.
int buildMusic(const std::filesystem::path& score, const std::filesystem::path& out,
               std::optional<float> quality = std::nullopt);

}  // namespace astro::audio
