// A whole run of the binary: its command, the command line, the process's set-up, the first
// scene, the headless or windowed frames, the recording and the state file.
#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fmt/format.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif
#include <signal.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/app/EachFrame.h"
#include "platform/app/FirstScene.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FramePacer.h"
#include "platform/app/GameWindow.h"
#include "platform/app/HeadlessRun.h"
#include "platform/base/Browser.h"
#include "platform/base/Log.h"
#include "platform/content/LevelWatch.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StopRequest.h"
#include "platform/engine/detail/AppRegistry.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTimeline.h"
#include "platform/services/DataFolder.h"

namespace astro {

namespace {

// The files a run reads and writes besides the game's own: the input timeline, the recording,
// the log file. Each fault is one line on the standard error, and exit code 2.
struct RunFiles {
  std::optional<InputTimeline> timeline;
  std::unique_ptr<InputRecorder> recorder;

  bool open(const RunOptions& o) {
    std::string error;
    if (!o.input.empty() && !(timeline = InputTimeline::load(o.input, error))) {
      std::cerr << "astronauta: " << error << "\n";
      return false;
    }
    if (!o.record.empty() && !(recorder = InputRecorder::open(o.record, o.fps, error))) {
      std::cerr << "astronauta: " << error << "\n";
      return false;
    }
    if (!o.logFile.empty() && !log::addFile(o.logFile)) {
      std::cerr << "astronauta: cannot write the log file " << o.logFile << "\n";
      return false;
    }
    return true;
  }
};

// SDL's start: the events only, since the window's subsystems start once the first scene is
// built (the display's set-up takes tens of milliseconds, in which its pictures decode).
bool startSdl(const RunOptions& o) {
  if (o.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");  // real pixels on a high-density screen
  // The software renderer draws straight into the window's own pixels. Without this, SDL opens
  // a hidden OpenGL window first to choose how to show them, which loads the whole GL driver
  // (a tenth of a second and some 80 MiB on a machine with no GPU) for a renderer that never
  // uses it. The environment's SDL_FRAMEBUFFER_ACCELERATION still decides when it is set.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "astronauta: SDL cannot start: " << SDL_GetError() << "\n";
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  return true;
}

// SIGTERM and SIGINT ask the run to stop: the frame loops end at the next frame (a level load in
// progress gives up), and the run ends as at its last frame, writing --state and the recording.
volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal) {
  stopSignal = signal;
  requestStop();
}

void catchStopSignals() {
  stopSignal = 0;
  clearStopRequest();
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int runWindow(Engine& engine, const RunOptions& o, long frames, LevelWatch* watch) {
  GameWindow window(engine);
  // A window paced as another display does not wait for the real one's refresh.
  if (o.displayHz > 0) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (!window.open(o)) return 1;
  const int refresh = o.displayHz > 0 ? o.displayHz : window.refreshRate();
  // --seconds counts the display's frames of that time; --frames counts them as given.
  if (o.seconds >= 0) frames = static_cast<long>(std::llround(o.seconds * refresh));
  FramePacer pacer(1.0 / refresh);
  FrameLoop loop(engine, window, o, frames, 1.0 / refresh, watch);
  while (loop.step()) pacer.presented();
  return 0;
}

int writeState(Engine& engine, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << App::stateOf(engine).dump(2) << "\n";
  if (out) return 0;
  std::cerr << "astronauta: cannot write the state file " << path << "\n";
  return 1;
}

// The run before its frames: the game's set-up, the first scene, the window's subsystems, the
// scripts. Returns -1 when the frames may begin, else the exit code.
int prepare(Engine& engine, const RunOptions& o, RunFiles& files, std::optional<LevelWatch>& watch) {
  engine.setHeadless(o.headless);
  engine.seed(o.seed);
  engine.setRenderTarget(nullptr, {o.width, o.height});
  if (appRegistry().setup) appRegistry().setup(engine);
  // The timeline's names are the game's controls, known once its set-up handed them over.
  if (std::string error; files.timeline && !files.timeline->checkNames(engine.input().controls(), error)) {
    std::cerr << "astronauta: " << error << "\n";
    return 2;
  }

  // The watch takes the files as they are before the first load, so a map saved while the
  // window opens is reloaded too.
  if (o.watch && !o.headless) watch.emplace(o.level);
  catchStopSignals();
  if (!loadFirstScene(engine, o)) {
    std::cerr << "astronauta: nothing to play (see the log above)\n";
    return 2;
  }
  if (!o.headless && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    std::cerr << "astronauta: SDL cannot start: " << SDL_GetError() << "\n";
    return 1;
  }
  if (files.recorder) files.recorder->attach(engine.input());
  driveScripts(engine, files.timeline ? &*files.timeline : nullptr, files.recorder.get());
  return -1;
}

// The run after its frames: the recording and the state file. Returns the exit code.
int finish(Engine& engine, const RunOptions& o, RunFiles& files, int code) {
  if (stopSignal != 0) {
    const int signal = stopSignal;
    log::info(
        fmt::format("STOPPED BY {} AT FRAME {}", signal == SIGTERM ? "SIGTERM" : "SIGINT", engine.time().drawnFrames));
    code = code ? code : 128 + signal;  // as a shell reports a run ended by the signal
  }
  if (files.recorder && !files.recorder->finish()) {
    std::cerr << "astronauta: cannot write the recording " << o.record << "\n";
    code = code ? code : 1;
  }
  if (!o.state.empty()) {
    const int stateCode = writeState(engine, o.state);
    code = code ? code : stateCode;
  }
  return code;
}

// The engine's life: the game's set-up, the first scene, the frames, the recording and the
// state file. Returns the exit code.
int play(const RunOptions& o, RunFiles& files) {
  Engine engine;
  std::optional<LevelWatch> watch;
  if (const int code = prepare(engine, o, files, watch); code >= 0) return code;
  const long frames = framesOfRun(o, files.timeline ? &*files.timeline : nullptr);
  const int code =
      o.headless ? runHeadless(engine, o, frames) : runWindow(engine, o, frames, watch ? &*watch : nullptr);
  return finish(engine, o, files, code);
}

#if defined(__EMSCRIPTEN__)
// The web build's run. The browser's animation frame calls the frame loop's step after App::run
// has returned, so the engine and all its frames use live on the heap; when a timed run ends,
// the recording and the state file are written and the page is told (window.astronautaDone).
// SDL and the engine stay: the page keeps showing the last frame.
struct BrowserRun {
  explicit BrowserRun(const RunOptions& options, RunFiles&& runFiles) : o(options), files(std::move(runFiles)) {}
  RunOptions o;
  RunFiles files;
  Engine engine;
  std::optional<LevelWatch> watch;
  std::optional<GameWindow> window;
  std::optional<FrameLoop> loop;
};

// The page's window.astronautaState(): the state file's object at this frame, as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* astronauta_state() {
  static std::string text;
  text = Engine::exists() ? App::stateOf(Engine::current()).dump() : "{}";
  return text.c_str();
}

int playInBrowser(const RunOptions& options, RunFiles&& runFiles) {
  auto* run = new BrowserRun(options, std::move(runFiles));
  const RunOptions& o = run->o;
  if (const int code = prepare(run->engine, o, run->files, run->watch); code >= 0) {
    delete run;
    return code;
  }
  const bool timed = o.frames >= 0 || o.seconds >= 0;
  if (o.fps != 60 && !o.headless) log::info(fmt::format("--fps {} IGNORED: the browser gives the frames", o.fps));
  const long frames = framesOfRun(o, run->files.timeline ? &*run->files.timeline : nullptr);
  if (o.headless) {
    const int code = finish(run->engine, o, run->files, runHeadless(run->engine, o, frames));
    if (timed) web::runEnded();
    delete run;
    return code;
  }
  run->window.emplace(run->engine);
  if (!run->window->open(o)) return 1;
  const int refresh = run->window->refreshRate();
  // Frames come at the display's rate, whatever --fps says: a --seconds run ends by the clock.
  run->loop.emplace(run->engine, *run->window, o, o.seconds >= 0 ? -1 : frames, 1.0 / refresh,
                    run->watch ? &*run->watch : nullptr);
  detail::runEachFrame(
      [run] {
        if (run->o.seconds >= 0 && run->engine.time().unscaledTime >= run->o.seconds - 1e-9) return false;
        const auto start = std::chrono::steady_clock::now();
        if (!run->loop->step()) return false;
        web::frameDone(run->engine.time().unscaledTime,
                       std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        return true;
      },
      [run, timed](bool failed) {
        finish(run->engine, run->o, run->files, failed ? 1 : 0);
        if (timed) web::runEnded();
      });
  return 0;
}
#endif

}  // namespace

int App::run(int argc, char** argv) {
  if (argc >= 2) {
    for (const auto& c : appRegistry().commands) {
      if (c.name == argv[1]) return c.run(argc - 1, argv + 1);
    }
  }
#if defined(__GLIBC__)
  // Pictures are large blocks that come and go with scenes: a fixed threshold keeps each in a
  // mapping of its own, returned to the system when freed (glibc would otherwise raise it to
  // the size of the last picture freed and keep the next ones in the heap for good).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::string error;
  auto parsed = parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!parsed) {
    std::cerr << "astronauta: " << error << " (astronauta --help shows the usage)\n";
    return 2;
  }
  const RunOptions& o = *parsed;
  if (o.help || o.version) {
    std::cout << (o.help ? usage() : versionText() + "\n");
    return 0;
  }
  RunFiles files;
  if (!files.open(o)) return 2;
  if (!o.dataDir.empty()) setDataFolder(o.dataDir);
  if (!startSdl(o)) return 1;
#if defined(__EMSCRIPTEN__)
  return playInBrowser(o, std::move(files));  // the browser's frames play it from here
#endif
  const int code = play(o, files);
  IMG_Quit();
  SDL_Quit();
  return code;
}

}  // namespace astro
