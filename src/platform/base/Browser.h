// The page around the web build: the data folder kept in the browser's storage, the end of a
// timed run told to the page, the browser's vibration. Each call does nothing on the desktop.
#pragma once

#include <cstdint>
#include <string>

namespace astro::web {

/// Copies the data folder to the browser's storage (after each atomic save). One copy runs at a
/// time; asking during one makes one more after it. A second tab of the game copies nothing.
void keepDataFolder();
/// Whether another tab of the game had it open first: then this one saves nothing.
bool openElsewhere();
/// A run given --seconds or --frames has ended and written its state file: the page's
/// window.astronautaDone becomes true.
void runEnded();
/// Whether the browser says the device has a touch screen (false on the desktop build).
bool touchScreen();
/// The browser's vibration, where it has one.
void vibrate(std::int64_t milliseconds);
/// A frame is done: the game's unscaled time (a test schedules touches by it) and how long the
/// frame's step took. The first one hides the loading bar.
void frameDone(double unscaledSeconds, double stepMilliseconds);

}  // namespace astro::web
