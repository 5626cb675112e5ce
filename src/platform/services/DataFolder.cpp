// Resolves and creates the data folder.
#include "platform/services/DataFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace astro {

namespace {

struct Folder {
  std::string path;
  bool resolved = false;  // path is the folder, or "" when there is none
};

Folder& current() {
  static Folder folder;
  return folder;
}

#if defined(__linux__)
// An environment variable naming an absolute path, or "".
std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  return value;
}

// The per-user folder of the desktop's rules: $XDG_DATA_HOME/kovani/astronauta, else
// $HOME/.local/share/kovani/astronauta; a relative XDG_DATA_HOME is ignored, as those rules say.
// "" when neither names a place the folder can be made in.
std::string defaultFolder() {
  std::string base = absoluteVariable("XDG_DATA_HOME");
  if (base.empty()) {
    const std::string home = absoluteVariable("HOME");
    std::error_code ec;
    if (home.empty() || !std::filesystem::is_directory(home, ec)) {
      log::error(
          "DATA FOLDER: HOME is not set to a folder and XDG_DATA_HOME is not set: settings and progress are not "
          "saved in this run (--data-dir names a folder for them)");
      return {};
    }
    base = home + "/.local/share";
  }
  const std::string folder = base + "/kovani/astronauta";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    log::error("DATA FOLDER " + folder + ": cannot be made (" + (ec ? ec.message() : std::string("not a folder")) +
               "): settings and progress are not saved in this run");
    return {};
  }
  return folder;
}
#else
// SDL's per-user preference folder of the system.
std::string defaultFolder() {
  char* pref = SDL_GetPrefPath("kovani", "astronauta");
  if (!pref) {
    log::error(std::string("DATA FOLDER: ") + SDL_GetError() + ": settings and progress are not saved in this run");
    return {};
  }
  std::string folder = pref;
  SDL_free(pref);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}
#endif

}  // namespace

const std::string& dataFolder() {
  Folder& folder = current();
  if (!folder.resolved) {
    folder.path = defaultFolder();
    folder.resolved = true;
  }
  if (!folder.path.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(folder.path, ec);
  }
  return folder.path;
}

bool hasDataFolder() {
  return !dataFolder().empty();
}

void setDataFolder(const std::string& path) {
  std::string clean = path;
  while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
  Folder& folder = current();
  folder.path = clean;
  folder.resolved = !clean.empty();
  if (!clean.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(clean, ec);
    if (ec) log::error("DATA FOLDER " + clean + ": " + ec.message());
  }
}

}  // namespace astro
