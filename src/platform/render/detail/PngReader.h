// Reading the game's PNG pictures straight into the pixels the software renderer keeps: 32-bit
// ARGB in one surface, or an atlas cut into blocks as its rows are read, without the whole
// picture, a copy in another byte order or a second buffer ever being held.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/detail/BlockPixels.h"

namespace astro::detail::png {

/// Pictures wider or taller than this are refused, as atlas indexes refuse rectangles beyond it.
constexpr int kLargestSide = 1 << 16;
/// Pixels a picture may hold at most (64 Mi: 256 MiB decoded).
constexpr long long kMostPixels = 64ll << 20;

struct Decoded {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};
  std::unique_ptr<BlockPixels> blocks;
};

enum class Result {
  Read,     ///< decoded
  NotOurs,  ///< not a PNG this reader takes (another format, or interlaced): read it otherwise
  Failed,   ///< a damaged or refused picture: error says why
};

/// Decodes file into a surface, or into blocks when asBlocks is set.
Result read(const std::filesystem::path& file, bool asBlocks, Decoded& out, std::string& error);

}  // namespace astro::detail::png
