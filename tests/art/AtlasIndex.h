// Reads the game's texture-atlas index so tests can check the atlases and ask whether the
// frames that animation files and prefabs name really exist.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace astro::test {

struct AtlasFrame {
  std::string atlas;  ///< the atlas file that holds it ("personagens.json")
  int x = 0, y = 0, w = 0, h = 0;
  float pivotX = 0, pivotY = 0;
};

class AtlasIndex {
 public:
  /// Loads sprites/atlases.json from `spritesFolder` and every atlas it lists. Faults do not
  /// throw: each is kept in errors(), naming the file and the frame.
  static AtlasIndex load(const std::filesystem::path& spritesFolder);
  /// The game's own index, found through the asset folders; loaded once.
  static const AtlasIndex& game();

  bool has(std::string_view frame) const { return frames_.count(std::string(frame)) > 0; }
  bool hasClip(std::string_view clip) const { return clips_.count(std::string(clip)) > 0; }
  const AtlasFrame* find(std::string_view frame) const;
  /// Frames of a clip ("astronauta/run"), 0 when there is no such clip.
  int clipLength(std::string_view clip) const;
  /// The names in `names` that no atlas holds.
  std::vector<std::string> missing(const std::vector<std::string>& names) const;

  const std::vector<std::string>& errors() const { return errors_; }
  const std::map<std::string, AtlasFrame>& frames() const { return frames_; }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  void loadAtlas(const std::string& file);
  std::filesystem::path folder_;
  std::map<std::string, AtlasFrame> frames_;
  std::map<std::string, int> clips_;
  std::vector<std::string> errors_;
};

/// Every frame a content file names: strings under "frame" or "sprite" keys and in "frames"
/// arrays, at any depth. Whole clips named under "clip" come back with a trailing '/'.
std::vector<std::string> frameReferences(const nlohmann::json& doc);

/// The references of every .json file under `folder` that the index lacks, as "file: name".
/// A file that is not valid JSON is reported as "file: " followed by the parser's message.
std::vector<std::string> unknownFrameReferences(const std::filesystem::path& folder, const AtlasIndex& index);

}  // namespace astro::test
