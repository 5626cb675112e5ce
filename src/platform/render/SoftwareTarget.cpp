// The off-screen software target and the registry of surfaces the light pass may touch.
#include "platform/render/SoftwareTarget.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/detail/TextureStore.h"

namespace astro {

namespace {
// Owns a surface in memory and the software renderer that draws into it, lends that renderer to an
// engine, and reads the pixels back. A static map links renderer to surface for targets built with
// direct pixels, so directSurface() needs only the renderer. SDL may queue drawing, so the pixel
// and PNG readers flush first.
std::map<SDL_Renderer*, SDL_Surface*>& direct() {
  static std::map<SDL_Renderer*, SDL_Surface*> d;
  return d;
}
}  // namespace

SoftwareTarget::SoftwareTarget(int width, int height, bool directPixels) : direct_(directPixels) {
  // ARGB is the format SDL's fastest software blitters work in.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // A failed surface leaves renderer_ null, so the one check below reports either failure and
  // valid() stays false.
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log::error(fmt::format("SOFTWARE RENDERER FAILED: {}", SDL_GetError()));
    return;
  }
  if (direct_) direct()[renderer_] = surface_;
}

SoftwareTarget::~SoftwareTarget() {
  // The engine may be gone or have another target by now; exists() has to be asked before
  // attached_ is followed.
  if (attached_ && Engine::exists() && attached_->renderer() == renderer_) {
    attached_->setRenderTarget(nullptr, attached_->viewSize());
  }
  if (renderer_) {
    // The store must let go of its textures first, because SDL destroys a renderer's textures
    // along with it.
    detail::TextureStore::forgetRenderer(renderer_);
    // A later renderer could get the same address and would then find a freed surface here.
    direct().erase(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  // Freed last, as the renderer draws into it.
  if (surface_) SDL_FreeSurface(surface_);
}

glm::ivec2 SoftwareTarget::size() const {
  return surface_ ? glm::ivec2(surface_->w, surface_->h) : glm::ivec2(0);
}

void SoftwareTarget::attach(Engine& engine) {
  engine.setRenderTarget(renderer_, size());
  attached_ = &engine;
}

void SoftwareTarget::drawFrame(Engine& engine, float seconds) {
  if (engine.renderer() != renderer_) attach(engine);
  engine.frame(seconds, true);
  SDL_RenderFlush(renderer_);
}

glm::ivec4 SoftwareTarget::pixelBytes(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  SDL_RenderFlush(renderer_);
  // The pitch is a row's length in bytes and may include padding, so rows are stepped in bytes
  // before the cast to 32-bit pixels.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

Color SoftwareTarget::pixel(int x, int y) const {
  glm::ivec4 p = pixelBytes(x, y);
  return Color::bytes(p.x, p.y, p.z, p.w);
}

bool SoftwareTarget::savePng(const std::string& path) const {
  if (!surface_) return false;
  SDL_RenderFlush(renderer_);
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    log::error(fmt::format("SCREENSHOT {} NOT WRITTEN: {}", path, IMG_GetError()));
    return false;
  }
  return true;
}

SDL_Surface* SoftwareTarget::directSurface(SDL_Renderer* renderer) {
  auto it = direct().find(renderer);
  return it == direct().end() ? nullptr : it->second;
}

}  // namespace astro
