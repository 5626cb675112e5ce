// The desktop's loop is a plain one; the web build's is the browser's animation frame.
#include "platform/app/EachFrame.h"

#include <exception>
#include <utility>

#include "platform/base/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace astro::detail {

namespace {

struct Loop {
  std::function<bool()> step;
  std::function<void(bool)> finish;
  bool failed = false;
};

// One frame; false once the loop is over.
bool stepOf(Loop& loop) {
  try {
    return loop.step();
  } catch (const std::exception& e) {
    log::error(std::string("FRAME FAILED ") + e.what());
    loop.failed = true;
    return false;
  }
}

#if defined(__EMSCRIPTEN__)
void browserFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  if (stepOf(*loop)) return;
  emscripten_cancel_main_loop();
  std::function<void(bool)> finish = std::move(loop->finish);
  const bool failed = loop->failed;
  delete loop;
  if (finish) finish(failed);
}
#endif

}  // namespace

void runEachFrame(std::function<bool()> step, std::function<void(bool)> finish) {
#if defined(__EMSCRIPTEN__)
  // 0 frames a second: the browser's requestAnimationFrame, at the display's own rate.
  emscripten_set_main_loop_arg(browserFrame, new Loop{std::move(step), std::move(finish), false}, 0, 0);
#else
  Loop loop{std::move(step), std::move(finish), false};
  while (stepOf(loop)) {
  }
  if (loop.finish) loop.finish(loop.failed);
#endif
}

bool frameLoopOutlivesCaller() {
#if defined(__EMSCRIPTEN__)
  return true;
#else
  return false;
#endif
}

}  // namespace astro::detail
