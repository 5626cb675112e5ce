// The desktop window of a run and its renderer: opened where it was last closed, resized,
// switched to full screen with F11, muted while it has no focus, closed with its place stored.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/app/WindowPlacement.h"
#include "platform/engine/App.h"

namespace astro {

class Engine;

class GameWindow {
 public:
  explicit GameWindow(Engine& engine) : engine_(engine) {}
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// Opens the window and its renderer and hands them to the engine; false after a line on
  /// the standard error saying why not.
  bool open(const RunOptions& o);
  /// The window's own part of an event: close, size, focus, F11.
  void handle(const SDL_Event& event);
  void present() { SDL_RenderPresent(renderer_); }
  /// The display's refresh rate in frames per second (60 when it does not say).
  int refreshRate() const;

 private:
  void updateSize();

  Engine& engine_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<WindowKeeper> keeper_;
  bool fullscreen_ = false;
  int width_ = 1280, height_ = 720;
};

}  // namespace astro
