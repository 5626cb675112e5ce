// Resolves and creates the data folder.
#include "platform/services/DataFolder.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace astro {

namespace {
// Keeps one process-wide path, taken from SDL's per-user folder when empty and replaced by the
// override. Both entry points strip trailing slashes, though a lone "/" stays, and create the
// folder before handing it on.
std::string& current() {
  static std::string path;
  return path;
}
}  // namespace

const std::string& dataFolder() {
  std::string& path = current();
  if (path.empty()) {
    if (char* pref = SDL_GetPrefPath("kovani", "astronauta")) {
      path = pref;
      SDL_free(pref);
    } else {
      path = ".";
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
  }
  // Runs on every call, so a folder deleted during the run comes back.
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return path;
}

void setDataFolder(const std::string& path) {
  std::string clean = path;
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  current() = clean;
  if (!clean.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(clean, ec);
    if (ec) log::error("DATA FOLDER " + clean + ": " + ec.message());
  }
}

}  // namespace astro
