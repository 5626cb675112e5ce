// A texture made by the interface, freed with its owner unless its renderer is already gone.
#pragma once

#include <SDL.h>

#include "platform/engine/Engine.h"

namespace astro {

/// The run destroys its renderer (and so every texture made with it) after it stops drawing,
/// and says so by clearing the engine's render target first; a texture whose renderer is no
/// longer the engine's is only forgotten.
class OwnedTexture {
 public:
  OwnedTexture() = default;
  ~OwnedTexture() { reset(); }
  OwnedTexture(const OwnedTexture&) = delete;
  OwnedTexture& operator=(const OwnedTexture&) = delete;
  OwnedTexture(OwnedTexture&& o) noexcept : texture_(o.texture_), renderer_(o.renderer_) { o.texture_ = nullptr; }
  OwnedTexture& operator=(OwnedTexture&& o) noexcept {
    if (this != &o) {
      reset();
      texture_ = o.texture_;
      renderer_ = o.renderer_;
      o.texture_ = nullptr;
    }
    return *this;
  }

  void reset(SDL_Texture* texture = nullptr, SDL_Renderer* renderer = nullptr) {
    if (texture_ && renderer_ && Engine::exists() && Engine::current().renderer() == renderer_) {
      SDL_DestroyTexture(texture_);
    }
    texture_ = texture;
    renderer_ = renderer;
  }
  SDL_Texture* get(SDL_Renderer* current) const { return current == renderer_ ? texture_ : nullptr; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace astro
