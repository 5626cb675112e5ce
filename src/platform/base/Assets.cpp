// Asset and level lookup: an installed tree beside the binary, or the build and source trees.
#include "platform/base/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/base/OutsideFile.h"

#ifndef ASTRO_DATA_FROM_BINARY
#define ASTRO_DATA_FROM_BINARY "../share/astronauta"
#endif

namespace astro {

namespace {

std::filesystem::path binaryFolder() {
  std::filesystem::path folder;
  if (char* base = SDL_GetBasePath()) {
    folder = base;
    SDL_free(base);
  }
  return folder;
}

struct Layout {
  std::vector<std::filesystem::path> assets;
  std::filesystem::path levels;
};

Layout findLayout() {
  std::error_code ec;
  const std::filesystem::path binary = binaryFolder();
  if (!binary.empty()) {
    // An installed or unpacked game: its data sits at the same place relative to the binary
    // wherever the tree was put, and then it is the only place read, so an installed game never
    // picks up a build tree whose paths were compiled into it.
    auto installed = (binary / ASTRO_DATA_FROM_BINARY).lexically_normal();
    if (std::filesystem::is_directory(installed / "assets", ec)) {
      return {{installed / "assets"}, installed / "levels"};
    }
  }
  // A build tree: generated assets beside the binary, then the sources.
  Layout layout;
  if (!binary.empty()) layout.assets.push_back(binary / "assets");
  layout.assets.emplace_back(ASTRO_ASSETS_DIR);
  layout.assets.emplace_back(ASTRO_SOURCE_ASSETS_DIR);
  if (std::filesystem::is_directory(binary / "levels", ec)) {
    layout.levels = binary / "levels";
  } else {
    layout.levels = ASTRO_LEVELS_DIR;
  }
  return layout;
}

const Layout& layout() {
  static const Layout found = findLayout();
  return found;
}

}  // namespace

std::vector<std::filesystem::path> assetFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* env = std::getenv("ASTRO_ASSETS"); env && *env) folders.emplace_back(env);
  for (const auto& folder : layout().assets) folders.push_back(folder);
  return folders;
}

std::filesystem::path assetPath(std::string_view relative) {
  std::error_code ec;
  for (const auto& folder : assetFolders()) {
    auto candidate = folder / std::filesystem::path(relative);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::optional<TextResource> loadTextResource(std::string_view name) {
  for (const char* ext : {".json", ".txt"}) {
    auto path = assetPath(std::string(name) + ext);
    if (path.empty()) continue;
    OutsideFile read = readOutsideFile(path, kMaxSettingsBytes);
    if (read.status == OutsideFile::Status::Missing) continue;
    if (!read.read()) throw std::runtime_error(read.error);
    return TextResource{std::move(read.bytes), path};
  }
  return std::nullopt;
}

std::filesystem::path levelsFolder() {
  return layout().levels;
}

std::filesystem::path levelPath(std::string_view relative) {
  return levelsFolder() / std::filesystem::path(relative);
}

}  // namespace astro
