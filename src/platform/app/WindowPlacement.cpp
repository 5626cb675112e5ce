// Storing and restoring the window's placement.
#include "platform/app/WindowPlacement.h"

#include <algorithm>

#include "platform/services/Settings.h"

namespace astro {

namespace {

// Turns stored settings into a placement to open with, and writes them back at the end.
// loadWindowPlacement gathers the stored values and the displays' usable areas, and
// choosePlacement decides from its arguments alone, with no call to SDL. WindowKeeper then holds
// the last windowed bounds in memory as events arrive; they reach the settings only through save.
constexpr const char* kX = "janelaX";
constexpr const char* kY = "janelaY";
constexpr const char* kWidth = "janelaLargura";
constexpr const char* kHeight = "janelaAltura";
constexpr const char* kFullscreen = "janelaTelaCheia";
constexpr int kSmallest = 320;  // pixels; a smaller stored window is not given back
constexpr int kLargest = 8192;  // pixels
constexpr int kGrip = 64;       // pixels of the window's top-left that must lie on a display

// Keeps a missing key apart from a stored 0, which is a valid coordinate.
std::optional<int> storedInt(Settings& settings, const char* key) {
  if (!settings.hasKey(key)) return std::nullopt;
  return settings.getInt(key);
}

// The grip must fit whole inside a single display: with one of 1920 by 1080 at 0,0, x = 1856
// passes (1856 + 64 = 1920) and 1857 does not.
bool onADisplay(int x, int y, const std::vector<SDL_Rect>& displays) {
  return std::any_of(displays.begin(), displays.end(), [&](const SDL_Rect& d) {
    return x >= d.x && y >= d.y && x + kGrip <= d.x + d.w && y + kGrip <= d.y + d.h;
  });
}

}  // namespace

WindowPlacement choosePlacement(const StoredPlacement& stored, const std::vector<SDL_Rect>& displays, int width,
                                int height, bool sizeGiven) {
  WindowPlacement p;
  p.width = width;
  p.height = height;
  p.fullscreen = stored.fullscreen;
  auto fits = [](const std::optional<int>& v) { return v && *v >= kSmallest && *v <= kLargest; };
  // Width and height stand or fall together: a stored 1000 by 200 fails on its height, so both
  // values passed in stay.
  if (!sizeGiven && fits(stored.width) && fits(stored.height)) {
    p.width = *stored.width;
    p.height = *stored.height;
  }
  if (stored.x && stored.y && onADisplay(*stored.x, *stored.y, displays)) {
    p.x = *stored.x;
    p.y = *stored.y;
  }
  return p;
}

WindowPlacement loadWindowPlacement(int width, int height, bool sizeGiven) {
  Settings& settings = Settings::instance();
  StoredPlacement stored{storedInt(settings, kX), storedInt(settings, kY), storedInt(settings, kWidth),
                         storedInt(settings, kHeight), settings.getInt(kFullscreen) == 1};
  std::vector<SDL_Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    // A display whose bounds cannot be read is left out, so a position on it counts as off screen
    // and the window opens centred.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back(r);
  }
  return choosePlacement(stored, displays, width, height, sizeGiven);
}

WindowKeeper::WindowKeeper(SDL_Window* window) : window_(window) {
  note();
}

void WindowKeeper::note() {
  SDL_GetWindowPosition(window_, &x_, &y_);
  SDL_GetWindowSize(window_, &width_, &height_);
}

void WindowKeeper::handle(const SDL_Event& event, bool fullscreen) {
  if (event.type != SDL_WINDOWEVENT || fullscreen) return;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // A maximised or full-screen window's size is the display's; the windowed one is kept.
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
  // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so RESIZED need not
  // be tested.
  if (event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) note();
}

void WindowKeeper::save(bool fullscreen) const {
  Settings& settings = Settings::instance();
  const Settings::Batch batch(settings);  // one write, of the keys that changed
  // Without a known size the stored bounds stay as they were, and only the full-screen state is
  // written.
  if (width_ > 0 && height_ > 0) {
    settings.setInt(kX, x_);
    settings.setInt(kY, y_);
    settings.setInt(kWidth, width_);
    settings.setInt(kHeight, height_);
  }
  settings.setInt(kFullscreen, fullscreen ? 1 : 0);
}

}  // namespace astro
