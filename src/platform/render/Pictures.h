// Pictures drawn by file rather than through a camera (the interface's images), from the same
// store the world draws with: each picture is decoded once for the whole run.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <optional>

#include "platform/render/Color.h"

namespace astro::pictures {

/// The size in pixels of a picture file as its atlas index counts them (the full-size art),
/// or nothing when it cannot be read (reported once).
std::optional<glm::ivec2> size(SDL_Renderer* renderer, const std::filesystem::path& file);

/// Draws the rectangle region (pixels as the index counts them) of a picture file into dst,
/// multiplied by colour. False when the picture cannot be read.
bool draw(SDL_Renderer* renderer, const std::filesystem::path& file, const SDL_Rect& region, const SDL_FRect& dst,
          const Color& color);

}  // namespace astro::pictures
