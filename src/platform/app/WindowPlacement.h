// The desktop window between runs: its size, position and full-screen state are stored in the
// settings when the game closes and given back when it opens, as long as they still fit a
// display.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

namespace astro {

struct WindowPlacement {
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

/// A placement as the settings hold it; absent values are empty.
struct StoredPlacement {
  std::optional<int> x, y, width, height;
  bool fullscreen = false;
};

/// The placement to open with: the stored size unless one was asked for, the stored position
/// when the window's top-left area lies on one of the displays, otherwise centred.
WindowPlacement choosePlacement(const StoredPlacement& stored, const std::vector<SDL_Rect>& displays, int width,
                                int height, bool sizeGiven);

/// Reads the stored placement and the connected displays (the video subsystem must be up).
WindowPlacement loadWindowPlacement(int width, int height, bool sizeGiven);

/// Follows the window's windowed size and position through its events, and stores them with
/// the full-screen state when the game closes.
class WindowKeeper {
 public:
  explicit WindowKeeper(SDL_Window* window);
  void handle(const SDL_Event& event, bool fullscreen);
  void save(bool fullscreen) const;

 private:
  void note();
  SDL_Window* window_;
  int x_ = SDL_WINDOWPOS_CENTERED, y_ = SDL_WINDOWPOS_CENTERED, width_ = 0, height_ = 0;
};

}  // namespace astro
