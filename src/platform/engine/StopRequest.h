// A request to stop the game from outside the frame loop (SIGTERM, SIGINT): set from a signal
// handler, read by the frame loop and by the long steps inside one frame (loading a level), so
// the game stops at the next frame or within a step, never in the middle of a save.
#pragma once

namespace astro {

/// Marks the run as asked to stop. Safe to call from a signal handler.
void requestStop() noexcept;
/// Whether a stop was asked for since the run began (or since clearStopRequest).
bool stopRequested() noexcept;
/// Forgets a request: for tests, and for a new run in the same process.
void clearStopRequest() noexcept;

}  // namespace astro
