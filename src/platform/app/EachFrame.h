// A frame loop that the program or the browser drives.
#pragma once

#include <functional>

namespace astro::detail {

/// Calls step once a frame until it returns false or throws, then finish once, told whether a
/// frame threw (its fault is logged). On the desktop this loops here and returns after finish. In the web build the
/// browser's animation frame calls step (at the display's rate) and this returns at once: whatever step and finish use
/// must outlive the caller.
void runEachFrame(std::function<bool()> step, std::function<void(bool failed)> finish);

/// Whether runEachFrame returns before the loop ends (the web build).
bool frameLoopOutlivesCaller();

}  // namespace astro::detail
