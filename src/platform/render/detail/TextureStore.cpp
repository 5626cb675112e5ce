// Texture creation, the scaled-frame cache and its eviction.
#include "platform/render/detail/TextureStore.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/render/Atlas.h"

namespace astro::detail {

namespace {
constexpr std::uint64_t kUnusedFrames = 120;       // a scaled copy unused this many drawn frames goes
constexpr std::uint64_t kEvictEvery = 30;          // drawn frames between eviction sweeps
constexpr long kMaxScaledPixels = 24L * 1024 * 1024;  // about 96 MB of scaled copies at most

void mirror(SDL_Surface* s, bool flipX, bool flipY) {
  auto* base = static_cast<std::uint8_t*>(s->pixels);
  if (flipX) {
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(base + y * s->pitch);
      std::reverse(row, row + s->w);
    }
  }
  if (flipY) {
    std::vector<std::uint8_t> tmp(static_cast<size_t>(s->pitch));
    for (int y = 0; y < s->h / 2; ++y) {
      std::uint8_t* a = base + y * s->pitch;
      std::uint8_t* b = base + (s->h - 1 - y) * s->pitch;
      std::memcpy(tmp.data(), a, tmp.size());
      std::memcpy(a, b, tmp.size());
      std::memcpy(b, tmp.data(), tmp.size());
    }
  }
}

bool allOpaque(SDL_Surface* s) {
  const std::uint32_t alphaMask = s->format->Amask;
  auto* base = static_cast<const std::uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(base + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & alphaMask) != alphaMask) return false;
    }
  }
  return true;
}
}  // namespace

std::size_t TextureStore::KeyHash::operator()(const Key& k) const noexcept {
  std::size_t h = std::hash<const void*>()(k.atlas);
  for (int v : {k.frame, k.w, k.h, k.flips}) h = h * 1000003u ^ static_cast<std::size_t>(v);
  return h;
}

namespace {
std::vector<TextureStore*>& liveStores() {
  static std::vector<TextureStore*> stores;
  return stores;
}
}  // namespace

TextureStore::TextureStore() { liveStores().push_back(this); }

TextureStore::~TextureStore() {
  release(false);
  std::erase(liveStores(), this);
}

void TextureStore::forgetRenderer(SDL_Renderer* renderer) {
  for (TextureStore* store : liveStores()) {
    if (store->renderer_ == renderer) store->release(false);
  }
}

void TextureStore::bind(SDL_Renderer* renderer, bool software) {
  if (renderer == renderer_) return;
  release(false);
  renderer_ = renderer;
  software_ = software;
}

const TextureStore::AtlasEntry* TextureStore::atlas(const std::shared_ptr<const Atlas>& a) {
  if (!a) return nullptr;
  if (auto it = atlases_.find(a.get()); it != atlases_.end()) return it->second.texture ? &it->second : nullptr;
  AtlasEntry& entry = atlases_[a.get()];
  entry.atlas = a;
  SDL_Surface* image = a->decodeImage();
  if (!image) return nullptr;
  entry.width = image->w;
  entry.height = image->h;
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
  entry.texture = SDL_CreateTextureFromSurface(renderer_, image);
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture,
                            a->filter() == Atlas::Filter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  if (software_ && entry.texture) {
    entry.pixels = image;
  } else {
    SDL_FreeSurface(image);
  }
  return entry.texture ? &entry : nullptr;
}

const TextureStore::AtlasEntry* TextureStore::atlas(const Atlas& a) {
  if (auto it = atlases_.find(&a); it != atlases_.end()) return it->second.texture ? &it->second : nullptr;
  return nullptr;
}

const TextureStore::ScaledEntry* TextureStore::scaled(const AtlasEntry& entry, int frame, int w, int h, bool flipX,
                                                      bool flipY) {
  Key key{entry.atlas.get(), frame, w, h, (flipX ? 1 : 0) | (flipY ? 2 : 0)};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  if (!entry.pixels) return nullptr;
  const AtlasFrame& f = entry.atlas->frame(frame);
  SDL_Rect want{f.x, f.y, f.w, f.h};
  SDL_Rect whole{0, 0, entry.width, entry.height};
  SDL_Rect src;
  ScaledEntry& made = scaled_[key];
  made.lastUsed = frame_;
  if (!SDL_IntersectRect(&want, &whole, &src)) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  int stretched = entry.atlas->filter() == Atlas::Filter::Linear
                      ? SDL_SoftStretchLinear(entry.pixels, &src, out, nullptr)
                      : SDL_SoftStretch(entry.pixels, &src, out, nullptr);
  if (stretched != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  mirror(out, flipX, flipY);
  made.opaque = allOpaque(out);
  made.texture = SDL_CreateTextureFromSurface(renderer_, out);
  SDL_FreeSurface(out);
  made.pixelCount = static_cast<long>(w) * h;
  scaledPixels_ += made.pixelCount;
  return made.texture ? &made : nullptr;
}

SDL_Texture* TextureStore::streaming(int w, int h) {
  if (streaming_ && streamingW_ == w && streamingH_ == h) return streaming_;
  if (streaming_) SDL_DestroyTexture(streaming_);
  streaming_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  streamingW_ = w;
  streamingH_ = h;
  return streaming_;
}

void TextureStore::endFrame() {
  ++frame_;
  if (frame_ % kEvictEvery == 0 || scaledPixels_ > kMaxScaledPixels) evict(false);
}

void TextureStore::evict(bool all) {
  // Drop what went unused; when still over budget, the least recently used first.
  std::uint64_t oldest = frame_ > kUnusedFrames ? frame_ - kUnusedFrames : 0;
  bool overBudget = scaledPixels_ > kMaxScaledPixels;
  if (overBudget) {
    std::vector<std::uint64_t> uses;
    for (const auto& [key, e] : scaled_) uses.push_back(e.lastUsed);
    std::sort(uses.begin(), uses.end());
    oldest = std::max(oldest, uses[uses.size() / 2]);
  }
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (all || it->second.lastUsed < oldest || (overBudget && it->second.lastUsed <= oldest)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      scaledPixels_ -= it->second.pixelCount;
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureStore::release(bool rendererAlive) {
  if (rendererAlive) {
    evict(true);
    for (auto& [atlas, e] : atlases_) {
      if (e.texture) SDL_DestroyTexture(e.texture);
    }
    if (streaming_) SDL_DestroyTexture(streaming_);
  }
  for (auto& [atlas, e] : atlases_) {
    if (e.pixels) SDL_FreeSurface(e.pixels);
  }
  atlases_.clear();
  scaled_.clear();
  scaledPixels_ = 0;
  streaming_ = nullptr;
  streamingW_ = streamingH_ = 0;
  renderer_ = nullptr;
}

}  // namespace astro::detail
