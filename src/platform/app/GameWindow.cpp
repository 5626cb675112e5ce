// Opening, following and closing the desktop window.
#include "platform/app/GameWindow.h"

#include <iostream>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

namespace astro {

// Ties an SDL window and its renderer to the engine. A successful open has to come before handle,
// which uses the keeper made there. Size events and F11 then lead to updateSize, which hands the
// engine the renderer with its current pixel size. The destructor also copes with an open that
// failed halfway, since it tests each pointer and the keeper first.
bool GameWindow::open(const RunOptions& o) {
  width_ = o.width;
  height_ = o.height;
  const WindowPlacement place = loadWindowPlacement(o.width, o.height, o.sizeGiven);
  window_ = SDL_CreateWindow("Astronauta", place.x, place.y, place.width, place.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::cerr << "astronauta: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    std::cerr << "astronauta: cannot create a renderer: " << SDL_GetError() << "\n";
    return false;
  }
  // Made before the switch to full screen, so it reads the windowed bounds and a run that starts
  // in full screen still has them to save.
  keeper_.emplace(window_);
  fullscreen_ = place.fullscreen && SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  updateSize();
  return true;
}

GameWindow::~GameWindow() {
  if (keeper_) keeper_->save(fullscreen_);
  if (renderer_) {
    // Both users of the renderer let go of it before it is destroyed, which also frees its
    // textures.
    RenderSystem::forgetRenderer(renderer_);
    engine_.setRenderTarget(nullptr, {width_, height_});
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) SDL_DestroyWindow(window_);
}

int GameWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  // SDL gives 0 for an unspecified rate; 60 keeps the caller's 1.0 / refresh finite.
  return SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

// The drawable's pixels, which a high-density display makes more than the window's.
void GameWindow::updateSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  engine_.setRenderTarget(renderer_, {w, h});
}

void GameWindow::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) engine_.quit();
  if (event.type == SDL_WINDOWEVENT) {
    const auto what = event.window.event;
    if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED ||
        what == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
      updateSize();
    }
    if (what == SDL_WINDOWEVENT_FOCUS_LOST) setAudioMuted(true);
    if (what == SDL_WINDOWEVENT_FOCUS_GAINED) setAudioMuted(false);
  }
  // The keeper sees the mode as it was before F11 flips it below.
  keeper_->handle(event, fullscreen_);
  if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateSize();
  }
}

}  // namespace astro
