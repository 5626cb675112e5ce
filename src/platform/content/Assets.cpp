// Asset lookup across the build tree, the source tree and an optional override folder.
#include "platform/content/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/content/OutsideFile.h"

namespace astro {

// Builds the list of asset folders anew on each call, and assetPath returns the first regular file
// found along it. An override folder therefore hides the same name in the later ones, and
// loadTextResource prefers .json in any folder to .txt in an earlier one. Levels do not take part
// in this search.
std::vector<std::filesystem::path> assetFolders() {
  std::vector<std::filesystem::path> folders;
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("ASTRO_ASSETS"); env && *env) folders.emplace_back(env);
  if (char* base = SDL_GetBasePath()) {
    folders.emplace_back(std::filesystem::path(base) / "assets");
    // SDL hands over this string, so it is freed once the path has copied it.
    SDL_free(base);
  }
  folders.emplace_back(ASTRO_ASSETS_DIR);
  folders.emplace_back(ASTRO_SOURCE_ASSETS_DIR);
  return folders;
}

std::filesystem::path assetPath(std::string_view relative) {
  // With an error code, a folder that cannot be examined counts as no match and does not throw.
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
    // The file can vanish between the lookup and the read; the next extension is then tried.
    if (read.status == OutsideFile::Status::Missing) continue;
    if (!read.read()) throw std::runtime_error(read.error);
    return TextResource{std::move(read.bytes), path};
  }
  return std::nullopt;
}

std::filesystem::path levelPath(std::string_view relative) {
  return std::filesystem::path(ASTRO_LEVELS_DIR) / std::filesystem::path(relative);
}

}  // namespace astro
