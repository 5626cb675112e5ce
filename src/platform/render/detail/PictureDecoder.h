// Decoding picture files ahead of their first draw, on worker threads, so a scene's pictures
// are read while the scene is built and the window is made rather than one after the other in
// its first frame.
#pragma once

#include <filesystem>
#include <string>

#include "platform/render/detail/PngReader.h"

namespace astro::detail::decoder {

using Decoded = png::Decoded;

/// Starts decoding a picture file unless it is already on its way: as 32-bit ARGB blocks
/// without the clear ones (an atlas for the software renderer), or as a surface.
void request(const std::filesystem::path& file, bool asBlocks = false);
/// The picture as blocks or as a 32-bit ARGB surface: the one requested earlier (waiting for it
/// to finish, and made the other way if it was asked for that way) or decoded now. Neither
/// when it cannot be read, with the fault in error.
Decoded take(const std::filesystem::path& file, bool asBlocks, std::string& error);
/// Whether the file was requested and not yet taken.
bool pending(const std::filesystem::path& file);
/// Whether the file was requested and its decoding has finished: take does not wait.
bool ready(const std::filesystem::path& file);

}  // namespace astro::detail::decoder
