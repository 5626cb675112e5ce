// Watching a level map's files for the level designer's live reload: the map, its tilesets and
// their images, looked at by modification time.
#pragma once

#include <filesystem>
#include <map>
#include <optional>

namespace astro {

class LevelWatch {
 public:
  /// Takes the files' current state as the starting point.
  explicit LevelWatch(std::filesystem::path map);

  /// Whether any of the files changed, appeared or went since the last call (or since the watch
  /// began). The list of files is read from the map again each time it changes, so a tileset
  /// added in Tiled is watched from then on; a map that does not parse keeps the last list.
  bool changed();

 private:
  using Stamps = std::map<std::filesystem::path, std::optional<std::filesystem::file_time_type>>;
  Stamps look() const;
  void collectFiles();

  std::filesystem::path map_;
  std::map<std::filesystem::path, bool> files_;
  Stamps stamps_;
};

}  // namespace astro
