// The textures one scene draws with: atlas images made into textures on first use, and, for the
// software renderer, copies of frames scaled once to the size they are drawn at.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace astro {
class Atlas;
}

namespace astro::detail {

class TextureStore {
 public:
  struct AtlasEntry {
    std::shared_ptr<const Atlas> atlas;
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;  ///< kept for the software renderer, which scales from it
    int width = 0, height = 0;
  };
  struct ScaledEntry {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    std::uint64_t lastUsed = 0;
    long pixelCount = 0;
  };

  TextureStore();
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  /// Draws with this renderer from now on; textures made for another one are forgotten (that
  /// renderer owns them and frees them when it goes).
  void bind(SDL_Renderer* renderer, bool software);
  SDL_Renderer* renderer() const { return renderer_; }
  bool software() const { return software_; }

  /// The atlas as a texture, made on first use; null when its image cannot be read.
  const AtlasEntry* atlas(const std::shared_ptr<const Atlas>& atlas);
  const AtlasEntry* atlas(const Atlas& atlas);
  /// A frame scaled (nearest or linear, as the atlas says) to w x h pixels and mirrored as asked.
  const ScaledEntry* scaled(const AtlasEntry& entry, int frame, int w, int h, bool flipX, bool flipY);
  /// A streaming texture of this size, the same one while the size stays (the light map).
  SDL_Texture* streaming(int w, int h);

  /// Marks a drawn frame; scaled copies unused for a while are dropped.
  void endFrame();
  /// Frees every texture when the renderer is still alive, else only forgets them.
  void release(bool rendererAlive);
  std::size_t scaledCount() const { return scaled_.size(); }

  /// Every store drawing with this renderer forgets its textures: call before destroying a
  /// renderer that scenes have drawn with (a new one may later be made at the same address).
  static void forgetRenderer(SDL_Renderer* renderer);

 private:
  struct Key {
    const Atlas* atlas;
    int frame, w, h, flips;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept;
  };
  void evict(bool all);

  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  std::unordered_map<const Atlas*, AtlasEntry> atlases_;
  std::unordered_map<Key, ScaledEntry, KeyHash> scaled_;
  long scaledPixels_ = 0;
  std::uint64_t frame_ = 0;
  SDL_Texture* streaming_ = nullptr;
  int streamingW_ = 0, streamingH_ = 0;
};

}  // namespace astro::detail
