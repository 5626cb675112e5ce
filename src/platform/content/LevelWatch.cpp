// The files of a map and their modification times.
#include "platform/content/LevelWatch.h"

#include <string>

#include "platform/content/TiledMap.h"

namespace astro {

// Detects edits by comparing a stored snapshot of modification times, one per watched file, with a
// fresh one; on a difference it rebuilds the file list from the map and takes a new snapshot.
LevelWatch::LevelWatch(std::filesystem::path map) : map_(std::move(map)) {
  collectFiles();
  stamps_ = look();
}

void LevelWatch::collectFiles() {
  std::string error;
  auto map = tiled::loadMap(map_, error);
  if (!map) {
    files_[map_] = true;
    return;
  }
  files_.clear();
  files_[map_] = true;
  for (const auto& ts : map->tilesets) {
    if (!ts.source.empty()) files_[ts.source] = true;
    if (!ts.image.empty()) files_[ts.image] = true;
  }
}

LevelWatch::Stamps LevelWatch::look() const {
  Stamps stamps;
  for (const auto& [file, _] : files_) {
    std::error_code ec;
    auto t = std::filesystem::last_write_time(file, ec);
    stamps[file] = ec ? std::nullopt : std::optional(t);
  }
  return stamps;
}

bool LevelWatch::changed() {
  Stamps now = look();
  if (now == stamps_) return false;
  collectFiles();
  // Taken again because collectFiles may have changed the list; storing now could leave other keys
  // and report a change on the next call.
  stamps_ = look();
  return true;
}

}  // namespace astro
