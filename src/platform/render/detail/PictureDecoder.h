// Decoding picture files ahead of their first draw, on worker threads, so a scene's pictures
// are read while the scene is built and the window is made rather than one after the other in
// its first frame.
#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace astro::detail::decoder {

/// Starts decoding a picture file unless it is already on its way.
void request(const std::filesystem::path& file);
/// The picture as a new 32-bit ARGB surface the caller frees: the one requested earlier
/// (waiting for it to finish) or decoded now. Null with the fault in error.
SDL_Surface* take(const std::filesystem::path& file, std::string& error);
/// Whether the file was requested and not yet taken.
bool pending(const std::filesystem::path& file);
/// Whether the file was requested and its decoding has finished: take does not wait.
bool ready(const std::filesystem::path& file);

}  // namespace astro::detail::decoder
