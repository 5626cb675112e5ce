// The pictures the run draws with, shared by every scene: each atlas image decoded once (the
// half-size image when the window needs no more), held once (as a texture of the renderer or, on
// the software renderer until a texture is needed, as the decoded pixels), and, on the software
// renderer, copies of frames scaled once to the size they are drawn at.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Color.h"
#include "platform/render/detail/BlockPixels.h"
#include "platform/render/detail/ScaledPicture.h"

namespace astro {
class Atlas;
}

namespace astro::detail {

/// A part of a frame: 0 to 1 across it from its top-left corner, in the picture's own orientation.
struct FramePart {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  bool whole() const { return u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1; }
};

class TextureStore {
 public:
  /// One decoded picture.
  struct Picture {
    std::uint64_t id = 0;
    std::filesystem::path file;         ///< the file decoded (empty for pictures made in memory)
    std::weak_ptr<const Atlas> memory;  ///< a picture made in memory goes with its atlas
    SDL_Texture* texture = nullptr;     ///< null while a one-frame picture keeps only its copy
    /// On the software renderer, a one-frame picture's decoded pixels, until its copy is made or
    /// it is drawn turned or scaled on the fly: then they become the texture (never both).
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pixels{nullptr, SDL_FreeSurface};
    /// On the software renderer, an atlas's pixels without its clear blocks: its copies are read
    /// from them, and a frame drawn on the fly gets a texture of its own.
    std::unique_ptr<BlockPixels> blocks;
    int width = 0, height = 0;  ///< texture pixels
    float scale = 1.0f;         ///< texture pixels per pixel of the atlas index
    bool linear = false;
    bool single = false;  ///< one frame: the software renderer keeps only its scaled copy
    bool failed = false;
    std::uint64_t lastUsed = 0;
  };

  /// The store drawing with this renderer. There is one at a time: asking with another renderer
  /// forgets what the last one held (its textures are that renderer's, freed with it).
  static TextureStore& of(SDL_Renderer* renderer);
  /// Frees what the store holds for this renderer: call before destroying a renderer that has
  /// been drawn with (a new one may later be made at the same address).
  static void forgetRenderer(SDL_Renderer* renderer);

  SDL_Renderer* renderer() const { return renderer_; }
  bool software() const { return software_; }
  /// The target's pixels when the software fast path can draw into them, else null.
  SDL_Surface* directTarget() const;

  /// The picture of an atlas, decoded on first use; null when it cannot be read.
  Picture* picture(const std::shared_ptr<const Atlas>& atlas);
  /// A picture file (by its full path), decoded on first use; null when it cannot be read.
  Picture* picture(const std::filesystem::path& file);

  /// Draws the part of the rectangle frame (pixels of the atlas index) into dst, mirrored by
  /// the flips inside dst and turned by angle (degrees clockwise on screen) about its centre.
  void draw(Picture& picture, const SDL_Rect& frame, const FramePart& part, const SDL_FRect& dst, bool flipX,
            bool flipY, float angle, const Color& color);

  /// A streaming texture of this size, the same one while the size stays (the light map).
  SDL_Texture* streaming(int w, int h);

  /// Whether a copy of the atlas's frame is held and every pixel of it is opaque (the software
  /// renderer; false on others, and before the frame has been drawn).
  bool opaqueCopy(const Atlas& atlas, const SDL_Rect& frame) const;

  std::size_t scaledCount() const { return scaled_.size(); }
  std::size_t frameTextureCount() const { return frameTextures_.size(); }
  std::size_t pictureCount() const { return pictures_.size(); }
  /// Whether the picture of this image file is held.
  bool holds(const std::filesystem::path& file) const;

  /// The resolution the art is decoded at for a target of this size: 0.5 (the half-size images)
  /// up to 1018 pixels of height, 1 above.
  static float artScaleFor(glm::ivec2 targetSize);

  ~TextureStore();

 private:
  struct Key {
    std::uint64_t picture;
    int x, y, w, h, outW, outH, flips;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept;
  };
  struct Scaled {
    std::unique_ptr<ScaledPicture> copy;
    std::uint64_t lastUsed = 0;
  };
  struct FrameTexture {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0;  ///< the picture's pixel at its top-left corner
    std::uint64_t lastUsed = 0;
  };

  TextureStore(SDL_Renderer* renderer, bool software);
  void release(bool rendererAlive);
  Picture* find(const std::string& key, const std::filesystem::path& file, const Atlas* atlas,
                const std::shared_ptr<const Atlas>* memory);
  bool load(Picture& picture);
  bool ensureTexture(Picture& picture);
  bool makeTexture(Picture& picture, SDL_Surface* image);
  /// The copy at w x h, or while that size keeps changing the last copy made, to be shown
  /// stretched (stretched set); null to draw on the fly.
  const ScaledPicture* scaled(Picture& picture, const SDL_Rect& frame, int w, int h, bool flipX, bool flipY,
                              bool& stretched);
  /// A texture of the frame alone from a picture kept in blocks; null when it cannot be made.
  const FrameTexture* frameTexture(Picture& picture, const SDL_Rect& frame);
  void drop(std::uint64_t pictureId);
  void sweepScaled(bool overBudget);
  void sweep();
  std::uint64_t now() const;

  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  float artScale_ = 1.0f;
  std::unordered_map<std::string, std::unique_ptr<Picture>> pictures_;
  struct Recent {
    int w = 0, h = 0;
    std::uint64_t changed = 0;  ///< the frame the size last changed in, while it is changing
    std::uint64_t asked = 0;
    int madeW = 0, madeH = 0;  ///< the size of the copy last made, shown stretched while zooming
  };
  std::unordered_map<Key, Scaled, KeyHash> scaled_;
  std::unordered_map<Key, Recent, KeyHash> recent_;               ///< by frame (sizes 0): the size last made
  std::unordered_map<Key, FrameTexture, KeyHash> frameTextures_;  ///< by frame (sizes 0)
  std::size_t scaledBytes_ = 0;
  std::uint64_t nextId_ = 1;
  std::uint64_t lastSweep_ = 0;
  SDL_Texture* streaming_ = nullptr;
  int streamingW_ = 0, streamingH_ = 0;
};

/// Decodes the atlas's picture ahead of its first draw when a window or a render target will
/// draw it and the run's store does not hold it yet.
void prefetchPicture(const Atlas& atlas);

}  // namespace astro::detail
