// Finds the game's content files. An installed game (bin/astronauta beside share/astronauta/)
// reads only its own tree, wherever it was put; a build reads its generated assets, then the sources.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace astro {

/// Full path of an asset named relative to assets/ ("sprites/atlas.json"), or an empty path
/// when no such file exists. The ASTRO_ASSETS environment variable adds a folder searched first.
std::filesystem::path assetPath(std::string_view relative);

/// Every folder searched, in order (for error messages and tools).
std::vector<std::filesystem::path> assetFolders();

struct TextResource {
  std::string text;
  std::filesystem::path path;  ///< the file it came from
};

/// A text resource by name without extension ("Locales/pt-BR"): tries .json, then .txt.
/// Nothing when neither exists; raises std::runtime_error naming the file when the one found
/// cannot be read or is larger than kMaxSettingsBytes.
std::optional<TextResource> loadTextResource(std::string_view name);

/// The folder the level maps come from (the installed levels/, or the source tree's).
std::filesystem::path levelsFolder();

/// Full path of a level file named relative to levels/ ("Fase_1.tmj").
std::filesystem::path levelPath(std::string_view relative);

}  // namespace astro
