// Texture atlases: one image and its named frames (rectangle and pivot), read from a JSON index
// or laid out as a grid of tiles, and the sprites that point into them.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace astro {

/// One picture inside an atlas image.
struct AtlasFrame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;  ///< pixels in the image, y from the top
  glm::vec2 pivot{0.5f};           ///< 0 to 1 across the frame, from its bottom-left corner
};

/// An atlas index. Loading reads only the index; the image is decoded when it is first drawn,
/// or ahead of that on a worker thread when a window or a render target will draw it.
class Atlas {
 public:
  enum class Filter { Nearest, Linear };

  /// The atlas "sprites/astronauta" (under assets/, ".json" optional) or at an absolute path.
  /// Loaded once and shared while anything holds it. Null after an error line naming the atlas
  /// and the fault; a failed name is reported once.
  static std::shared_ptr<const Atlas> load(std::string_view name);
  /// A grid of equal tiles in an image file (a tileset): frame i is column i % columns, row
  /// i / columns, named by its index.
  static std::shared_ptr<const Atlas> grid(std::string name, std::filesystem::path image, int tileWidth, int tileHeight,
                                           int columns, int count, int margin = 0, int spacing = 0,
                                           float pixelsPerUnit = 0);
  /// An atlas whose image is already in memory (generated art, tests). Copies the surface.
  /// While it lives, load(name) finds it too.
  static std::shared_ptr<const Atlas> fromSurface(std::string name, SDL_Surface* image, std::vector<AtlasFrame> frames,
                                                  float pixelsPerUnit, Filter filter = Filter::Nearest);
  /// Reads an index; throws std::runtime_error naming the fault. folder: where "image" is.
  static std::shared_ptr<Atlas> parse(const std::string& json, const std::filesystem::path& folder, std::string name);

  Atlas() = default;
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  const std::string& name() const { return name_; }
  const std::filesystem::path& imagePath() const { return imagePath_; }
  /// The same picture at half the size ("halfImage" in the index; frames at half their
  /// rectangles), for windows that need no more; empty when the atlas has none.
  const std::filesystem::path& halfImagePath() const { return halfImagePath_; }
  /// The half-size picture of an image file some loaded index names, or an empty path.
  static std::filesystem::path halfImageOf(const std::filesystem::path& image);
  /// The image is in memory (fromSurface) rather than in a file.
  bool inMemory() const { return memoryImage_ != nullptr; }
  /// Image pixels per world unit.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  Filter filter() const { return filter_; }
  int frameCount() const { return static_cast<int>(frames_.size()); }
  const AtlasFrame& frame(int index) const { return frames_.at(static_cast<size_t>(index)); }
  /// The index of a frame by name, or -1.
  int findFrame(std::string_view frameName) const;

  /// Decodes the image as a new 32-bit ARGB surface that the caller frees; null after an error
  /// line naming the atlas and the file.
  SDL_Surface* decodeImage() const;

 private:
  std::string name_;
  std::filesystem::path imagePath_;
  std::filesystem::path halfImagePath_;
  SDL_Surface* memoryImage_ = nullptr;
  float pixelsPerUnit_ = 100.0f;
  Filter filter_ = Filter::Nearest;
  std::vector<AtlasFrame> frames_;
};

/// A frame of an atlas, as a renderer shows it. Empty shows nothing; a missing frame (asked for
/// by a name the atlas lacks, or from an atlas that failed to load) shows a placeholder box of
/// one world unit, so the fault is visible.
struct Sprite {
  std::shared_ptr<const Atlas> atlas;
  int frame = -1;
  bool missing = false;

  /// The frame frameName of the atlas atlasName; a missing one logs once per atlas and frame.
  static Sprite find(std::string_view atlasName, std::string_view frameName);
  static Sprite find(const std::shared_ptr<const Atlas>& atlas, std::string_view frameName);

  bool empty() const { return !missing && (!atlas || frame < 0); }
  bool drawable() const { return atlas && frame >= 0; }
  const AtlasFrame* frameData() const { return drawable() ? &atlas->frame(frame) : nullptr; }
  /// Size in world units (1 x 1 for the placeholder, 0 when empty).
  glm::vec2 size() const;
  /// Pivot, 0 to 1 from the bottom-left corner.
  glm::vec2 pivot() const;
  bool operator==(const Sprite& o) const { return atlas == o.atlas && frame == o.frame && missing == o.missing; }
};

}  // namespace astro
