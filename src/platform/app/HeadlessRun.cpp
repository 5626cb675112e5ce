// The headless run and the scripted input of any run.
#include "platform/app/HeadlessRun.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "platform/base/Log.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Pressable.h"
#include "platform/engine/StopRequest.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/SoftwareTarget.h"

namespace astro {

namespace {

// Presses the first active button or toggle of this object name, as a click of the timeline.
bool pressByName(Scene& scene, const std::string& name) {
  for (const auto& object : scene.objects()) {
    if (!object->activeInHierarchy() || object->name != name) continue;
    for (const auto& c : object->components()) {
      if (auto* p = dynamic_cast<Pressable*>(c.get()); p && p->pressByScript()) return true;
    }
  }
  return false;
}

}  // namespace

long framesOfRun(const RunOptions& o, const InputTimeline* timeline) {
  if (o.frames >= 0) return o.frames;
  if (o.seconds >= 0) return static_cast<long>(std::llround(o.seconds * o.fps));
  if (!o.headless) return -1;
  double seconds = timeline && !timeline->events().empty() ? timeline->endTime() + 2.0 : 10.0;
  return static_cast<long>(std::llround(seconds * o.fps));
}

void applyTimeline(Engine& engine, InputTimeline& timeline) {
  timeline.apply(engine.time().unscaledTime, engine.input(),
                 [&engine](const std::string& name) { return pressByName(engine.scene(), name); });
}

void driveScripts(Engine& engine, InputTimeline* timeline, InputRecorder* recorder) {
  if (!timeline && !recorder) return;
  engine.setBeforeFrame([timeline, recorder](Engine& e) {
    if (timeline) applyTimeline(e, *timeline);
    if (recorder) recorder->beforeFrame(e.input(), e.time().unscaledTime);
  });
}

int runHeadless(Engine& engine, const RunOptions& o, long frames) {
  const float frameTime = 1.0f / static_cast<float>(o.fps);
  std::unique_ptr<SoftwareTarget> target;
  const long shotFrame = o.atFrame >= 0 ? o.atFrame : std::max<long>(frames, 1);
  if (!o.screenshot.empty()) {
    target = std::make_unique<SoftwareTarget>(o.width, o.height);
    if (!target->valid()) return 1;
    target->attach(engine);
  }
  int code = 0;
  bool shot = false;
  long f = 1;
  for (; f <= frames && !engine.quitRequested() && !stopRequested(); ++f) {
    // A frame that runs no game step before the scene's first (a rate above 60) draws nothing:
    // the picture is then taken at the next frame that does.
    const bool draw = target && !shot && f >= shotFrame;
    if (!engine.frame(frameTime, draw) || !draw) continue;
    shot = true;
    if (target->savePng(o.screenshot)) {
      log::info(fmt::format("SCREENSHOT {}", o.screenshot));
    } else {
      code = 1;
    }
  }
  if (target && !shot) {
    // The run ended first (its timeline, or a quit from the game): saying nothing would pass
    // a missing picture off as a taken one.
    log::error(fmt::format("SCREENSHOT {} NOT TAKEN: the run ended at frame {}, before frame {}", o.screenshot, f - 1,
                           shotFrame));
    code = 1;
  }
  target.reset();
  engine.setRenderTarget(nullptr, {o.width, o.height});
  return code;
}

}  // namespace astro
