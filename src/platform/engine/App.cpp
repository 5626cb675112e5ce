// The command line, the window loop (the browser's frames in the web build), the headless loop,
// screenshots and the state file.
#include "platform/engine/App.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/content/LevelWatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/NumberText.h"
#include "platform/engine/detail/FrameLoop.h"
#include "platform/engine/detail/WindowPlacement.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareTarget.h"
#include "platform/services/DataFolder.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiBuilder.h"
#include "platform/web/Browser.h"

namespace astro {

namespace {

struct Registry {
  std::vector<ExtraOption> options;
  std::vector<ExtraCommand> commands;
  std::string defaultScene;
  std::vector<std::pair<std::string, std::function<std::optional<nlohmann::json>(Engine&)>>> sections;
  std::vector<std::function<void(Engine&, const SDL_Event&)>> eventHooks;
  std::function<bool(Engine&, const std::string&)> levelLoader;
  std::function<void(Engine&)> setup;
};

Registry& registry() {
  static Registry r;
  return r;
}

template <class T>
bool parseInt(const std::string& s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

bool parsePositiveDouble(const std::string& s, double& out) {
  const std::optional<double> value = readDouble(s);
  if (!value || !(*value >= 0) || !std::isfinite(*value)) return false;
  out = *value;
  return true;
}

constexpr double kWindowMaxFrame = 0.1;  // a stall longer than this is not simulated in one go
constexpr double kWatchPeriod = 0.25;    // seconds between looks at a watched level's files

// The scene a watched level shows when its map cannot be loaded: the fault, until the next save.
void showLoadError(Engine& engine, const std::string& file, const std::string& message) {
  engine.loadSceneNow("LoadError", [&](Scene& scene) {
    GameObject& canvas = ui::createCanvas(scene, "loadErrorCanvas");
    ui::createPanel(canvas, "loadErrorPanel", ui::Layout::stretch()).color = {0.08f, 0.05f, 0.12f, 1.0f};
    ui::createText(canvas, "loadError", ui::Layout::stretch(60.0f),
                   fmt::format("{} cannot be loaded; it loads again when saved.\n\n{}", file, message), 26);
  });
}

// Plays the --level map. With --watch a map that cannot be loaded shows its fault on screen
// instead, and the run goes on.
bool loadLevel(Engine& engine, const RunOptions& o) {
  LogCapture capture;
  if (registry().levelLoader(engine, o.level)) return true;
  if (!o.watch) return false;
  auto errors = capture.texts(LogLevel::Error);
  showLoadError(engine, o.level, errors.empty() ? std::string("(no message)") : errors.back());
  return true;
}

// Keeps presents at least one display frame apart, whatever a frame costs and whether or not
// the present waits for the display: the next present is due one period after the last one
// was due, and the loop sleeps until then. A present that blocked on the display's vsync comes
// back at or after that time, so nothing is slept; a loop that fell more than a frame behind
// starts counting again from now instead of rushing to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(double periodSeconds)
      : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds))),
        due_(Clock::now()) {}

  void presented() {
    due_ += period_;
    auto now = Clock::now();
    if (now < due_) {
      std::this_thread::sleep_until(due_);
    } else if (now - due_ > period_) {
      due_ = now;
    }
  }

 private:
  Clock::duration period_;
  Clock::time_point due_;
};

}  // namespace

void App::addOption(ExtraOption option) {
  registry().options.push_back(std::move(option));
}
void App::addCommand(ExtraCommand command) {
  registry().commands.push_back(std::move(command));
}
void App::setDefaultScene(std::string name) {
  registry().defaultScene = std::move(name);
}
void App::addStateSection(std::string name, std::function<std::optional<nlohmann::json>(Engine&)> fn) {
  registry().sections.emplace_back(std::move(name), std::move(fn));
}
void App::addEventHook(std::function<void(Engine&, const SDL_Event&)> hook) {
  registry().eventHooks.push_back(std::move(hook));
}
void App::setLevelLoader(std::function<bool(Engine&, const std::string&)> loader) {
  registry().levelLoader = std::move(loader);
}
void App::setGameSetup(std::function<void(Engine&)> setup) {
  registry().setup = std::move(setup);
}

std::string App::usage() {
  std::string text =
      "usage: astronauta [--headless] [--data-dir DIR] [--scene NAME | --level FILE.tmj]\n"
      "                  [--input FILE] [--frames N | --seconds S] [--fps N] [--seed N]\n"
      "                  [--state FILE] [--screenshot FILE.png [--at-frame N]] [--size WxH] [--log FILE]\n"
      "                  [--record FILE] [--watch]  (--watch: with --level in a window, reload the map whenever it is "
      "saved)\n";
  for (const auto& o : registry().options) {
    text += fmt::format("                  [{} {}]  {}\n", o.name, o.value, o.help);
  }
  for (const auto& c : registry().commands) text += c.usage;
  text += "       astronauta --help | --version\n";
  return text;
}

std::string App::versionText() {
#ifdef ASTRO_VERSION
  return std::string("astronauta ") + ASTRO_VERSION;
#else
  return "astronauta (development build)";
#endif
}

std::optional<RunOptions> App::parse(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  auto fault = [&](std::string what) {
    error = std::move(what);
    return std::nullopt;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
      return o;
    } else if (a == "--version") {
      o.version = true;
      return o;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--watch") {
      o.watch = true;
    } else if (a == "--data-dir" || a == "--scene" || a == "--level" || a == "--input" || a == "--state" ||
               a == "--log" || a == "--screenshot" || a == "--record") {
      if (!value(v) || v.empty()) return fault(a + " needs a value");
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--scene") o.scene = v;
      if (a == "--level") o.level = v;
      if (a == "--input") o.input = v;
      if (a == "--state") o.state = v;
      if (a == "--log") o.logFile = v;
      if (a == "--screenshot") o.screenshot = v;
      if (a == "--record") o.record = v;
    } else if (a == "--frames") {
      if (!value(v) || !parseInt(v, o.frames) || o.frames < 0) return fault("--frames needs a whole number of frames");
    } else if (a == "--seconds") {
      if (!value(v) || !parsePositiveDouble(v, o.seconds) || o.seconds > kMaxTimelineSeconds) {
        return fault(fmt::format("--seconds needs a number of seconds from 0 to {:.10g}", kMaxTimelineSeconds));
      }
    } else if (a == "--fps") {
      if (!value(v) || !parseInt(v, o.fps) || o.fps < 1 || o.fps > 10000)
        return fault("--fps needs a rate from 1 to 10000");
    } else if (a == "--seed") {
      if (!value(v) || !parseInt(v, o.seed)) return fault("--seed needs a whole number");
    } else if (a == "--at-frame") {
      if (!value(v) || !parseInt(v, o.atFrame) || o.atFrame < 1) return fault("--at-frame needs a frame number from 1");
    } else if (a == "--size") {
      auto x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !parseInt(v.substr(0, x), o.width) || !parseInt(v.substr(x + 1), o.height) ||
          o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192) {
        return fault("--size needs WIDTHxHEIGHT in pixels, e.g. 1280x720");
      }
      o.sizeGiven = true;
    } else {
      bool known = false;
      for (const auto& extra : registry().options) {
        if (extra.name != a) continue;
        known = true;
        if (!value(v)) return fault(a + " needs a value");
        if (auto problem = extra.apply(v)) return fault(a + ": " + *problem);
      }
      if (!known) return fault(fmt::format("unknown option \"{}\"", a));
    }
  }
  if (!o.scene.empty() && !o.level.empty()) return fault("give --scene or --level, not both");
  if (o.frames >= 0 && o.seconds >= 0) return fault("give --frames or --seconds, not both");
  if (o.atFrame >= 0 && o.screenshot.empty()) return fault("--at-frame needs --screenshot");
  if (o.watch && (o.level.empty() || o.headless)) return fault("--watch needs --level and a window (no --headless)");
  const long lastFrame = o.frames >= 0    ? o.frames
                         : o.seconds >= 0 ? static_cast<long>(std::llround(o.seconds * o.fps))
                                          : -1;
  if (o.atFrame >= 0 && lastFrame >= 0 && o.atFrame > lastFrame) {
    return fault(fmt::format("--at-frame {} is past the run's last frame, {}", o.atFrame, lastFrame));
  }
  return o;
}

nlohmann::json App::stateOf(Engine& engine) {
  nlohmann::json state = nlohmann::json::object();
  state["scene"] = engine.scene().name();
  state["frame"] = engine.time().frameCount;
  state["time"] = engine.time().unscaledTime;
  state["scaledTime"] = engine.time().time;
  state["timeScale"] = engine.timeScale();
  for (const auto& [name, fn] : registry().sections) {
    try {
      if (auto section = fn(engine)) state[name] = std::move(*section);
    } catch (const std::exception& e) {
      log::error(fmt::format("STATE SECTION {} FAILED {}", name, e.what()));
    }
  }
  return state;
}

#if defined(__EMSCRIPTEN__)
// The page's window.astronautaState(): the state file's object at this frame, as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* astronauta_state() {
  static std::string text;
  text = Engine::exists() ? App::stateOf(Engine::current()).dump() : "{}";
  return text.c_str();
}
#endif

namespace {

// What a run keeps while it lasts. The web build's frames come from the browser after run()
// has returned, so it lives on the heap, shared by the frame loop.
struct Run {
  RunOptions o;
  std::optional<InputTimeline> timeline;
  std::unique_ptr<InputRecorder> recorder;
  std::optional<LevelWatch> watch;
  std::unique_ptr<Engine> engine;
  int exitCode = 0;
};

// The frames a run lasts (-1: until the game quits).
long framesOf(const Run& run) {
  const RunOptions& o = run.o;
  long frames = o.frames;
  if (o.seconds >= 0) frames = static_cast<long>(std::llround(o.seconds * o.fps));
  if (frames < 0 && o.headless) {
    // By default a headless run lasts past the script's last event, or ten seconds.
    double seconds = run.timeline && !run.timeline->events().empty() ? run.timeline->endTime() + 2.0 : 10.0;
    frames = static_cast<long>(std::llround(seconds * o.fps));
  }
  return frames;
}

int runHeadless(Run& run, long frames) {
  const RunOptions& o = run.o;
  Engine& engine = *run.engine;
  const float frameTime = 1.0f / static_cast<float>(o.fps);
  // Screenshots draw off-screen with the software renderer: no window, no display.
  std::unique_ptr<SoftwareTarget> target;
  long shotFrame = o.atFrame >= 0 ? o.atFrame : std::max<long>(frames, 1);
  if (!o.screenshot.empty()) {
    target = std::make_unique<SoftwareTarget>(o.width, o.height);
    if (!target->valid()) return 1;
    target->attach(engine);
  }
  int code = 0;
  bool shot = false;
  long f = 1;
  for (; f <= frames && !engine.quitRequested(); ++f) {
    bool draw = target && f == shotFrame;
    engine.frame(frameTime, draw);
    if (draw) {
      shot = true;
      if (target->savePng(o.screenshot)) {
        log::info(fmt::format("SCREENSHOT {}", o.screenshot));
      } else {
        code = 1;
      }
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

// A windowed run's window, renderer and counters, kept between the frames of its loop.
struct WindowRun {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::optional<WindowKeeper> keeper;
  std::optional<FramePacer> pacer;
  bool fullscreen = false;
  int refresh = 60;
  long frames = -1;
  long frame = 0;
  std::chrono::steady_clock::time_point last, lastLook;

  void updateSize(Engine& engine) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    engine.setRenderTarget(renderer, {w, h});
  }
};

// One frame of a windowed run; false once the run is over.
bool windowFrame(Run& run, WindowRun& w) {
  const RunOptions& o = run.o;
  Engine& engine = *run.engine;
  if (engine.quitRequested() || (w.frames >= 0 && w.frame >= w.frames)) return false;
  // The browser's frames come at the display's rate: a timed run there ends by the clock.
  if (detail::frameLoopOutlivesCaller() && o.seconds >= 0 && engine.time().unscaledTime >= o.seconds - 1e-9) {
    return false;
  }
  const auto stepStart = std::chrono::steady_clock::now();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) engine.quit();
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED ||
         event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      w.updateSize(engine);  // the drawable's pixels, which a high-density display makes more than the window's
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setAudioMuted(true);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setAudioMuted(false);
    w.keeper->handle(event, w.fullscreen);
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat) {
      w.fullscreen = !w.fullscreen;
      SDL_SetWindowFullscreen(w.window, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      w.updateSize(engine);
    }
    for (auto& hook : registry().eventHooks) hook(engine, event);
    engine.input().handleEvent(event);
  }
  auto now = std::chrono::steady_clock::now();
  if (run.watch && std::chrono::duration<double>(now - w.lastLook).count() >= kWatchPeriod) {
    w.lastLook = now;
    if (run.watch->changed()) {
      log::info("LEVEL SAVED, RELOADING " + o.level);
      loadLevel(engine, o);
    }
  }
  double elapsed = std::chrono::duration<double>(now - w.last).count();
  w.last = now;
  if (w.frame == 0 || elapsed <= 0 || run.recorder) elapsed = 1.0 / w.refresh;
  engine.frame(static_cast<float>(std::min(elapsed, kWindowMaxFrame)), true);
  SDL_RenderPresent(w.renderer);
  ++w.frame;
  web::frameDone(engine.time().unscaledTime,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStart).count());
  if (w.pacer) w.pacer->presented();
  return true;
}

void closeWindow(Run& run, WindowRun& w) {
  w.keeper->save(w.fullscreen);
  if (detail::frameLoopOutlivesCaller()) return;  // the page keeps showing the last frame
  RenderSystem::forgetRenderer(w.renderer);
  run.engine->setRenderTarget(nullptr, {run.o.width, run.o.height});
  SDL_DestroyRenderer(w.renderer);
  SDL_DestroyWindow(w.window);
}

// Runs the frames, then calls done with the loop's exit code (on the web, from the browser's
// last frame, after this has returned).
void runLoop(const std::shared_ptr<Run>& run, std::function<void(int)> done) {
  const RunOptions& o = run->o;
  Engine& engine = *run->engine;
  InputTimeline* timeline = run->timeline ? &*run->timeline : nullptr;
  InputRecorder* recorder = run->recorder.get();
  if (timeline || recorder) {
    engine.setBeforeFrame([timeline, recorder](Engine& e) {
      if (timeline) timeline->apply(e);
      if (recorder) recorder->beforeFrame(e);
    });
  }
  const long frames = framesOf(*run);
  if (o.headless) {
    done(runHeadless(*run, frames));
    return;
  }

  auto w = std::make_shared<WindowRun>();
  w->frames = frames;
  const WindowPlacement place = loadWindowPlacement(o.width, o.height, o.sizeGiven);
  w->window = SDL_CreateWindow("Astronauta", place.x, place.y, place.width, place.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window) {
    std::cerr << "astronauta: cannot open a window: " << SDL_GetError() << "\n";
    done(1);
    return;
  }
  w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w->renderer) w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer) {
    std::cerr << "astronauta: cannot create a renderer: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(w->window);
    done(1);
    return;
  }
  SDL_DisplayMode mode{};
  w->refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  // A recorded run steps the fixed frame time of --fps, as a headless replay will.
  if (recorder) w->refresh = o.fps;
  // The browser paces its own frames; the desktop's loop waits for the next display frame.
  if (!detail::frameLoopOutlivesCaller()) w->pacer.emplace(1.0 / w->refresh);
  w->keeper.emplace(w->window);
  w->fullscreen = place.fullscreen && SDL_SetWindowFullscreen(w->window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  w->updateSize(engine);
  w->last = w->lastLook = std::chrono::steady_clock::now();
  detail::runEachFrame([run, w] { return windowFrame(*run, *w); },
                       [run, w, done = std::move(done)](bool failed) {
                         closeWindow(*run, *w);
                         done(failed ? 1 : 0);
                       });
}

// The end of a run that played: the recording and the state file. Returns the exit code.
int endRun(Run& run, int code) {
  const RunOptions& o = run.o;
  if (run.recorder && !run.recorder->finish()) {
    std::cerr << "astronauta: cannot write the recording " << o.record << "\n";
    code = code ? code : 1;
  }
  if (!o.state.empty()) {
    std::ofstream out(o.state, std::ios::binary);
    out << App::stateOf(*run.engine).dump(2) << "\n";
    if (!out) {
      std::cerr << "astronauta: cannot write the state file " << o.state << "\n";
      code = code ? code : 1;
    }
  }
  if (o.frames >= 0 || o.seconds >= 0) web::runEnded();
  return code;
}

// SDL and the engine go; the web build keeps them, as the page keeps showing the game.
void closeRun(Run& run) {
  if (detail::frameLoopOutlivesCaller()) return;
  run.engine.reset();
  IMG_Quit();
  SDL_Quit();
}

}  // namespace

int App::run(int argc, char** argv) {
  if (argc >= 2) {
    for (const auto& c : registry().commands) {
      if (c.name == argv[1]) return c.run(argc - 1, argv + 1);
    }
  }
#if defined(__GLIBC__)
  // Pictures are large blocks that come and go with scenes: a fixed threshold keeps each in a
  // mapping of its own, returned to the system when freed (glibc would otherwise raise it to
  // the size of the last picture freed and keep the next ones in the heap for good).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = parse(args, error);
  if (!parsed) {
    std::cerr << "astronauta: " << error << " (astronauta --help shows the usage)\n";
    return 2;
  }
  auto run = std::make_shared<Run>();
  run->o = *parsed;
  const RunOptions& o = run->o;
  if (o.help) {
    std::cout << usage();
    return 0;
  }
  if (o.version) {
    std::cout << versionText() << "\n";
    return 0;
  }

  if (!o.input.empty()) {
    run->timeline = InputTimeline::load(o.input, error);
    if (!run->timeline) {
      std::cerr << "astronauta: " << error << "\n";
      return 2;
    }
  }
  if (!o.record.empty()) {
    run->recorder = InputRecorder::open(o.record, o.fps, error);
    if (!run->recorder) {
      std::cerr << "astronauta: " << error << "\n";
      return 2;
    }
  }
  if (!o.logFile.empty() && !log::addFile(o.logFile)) {
    std::cerr << "astronauta: cannot write the log file " << o.logFile << "\n";
    return 2;
  }
  if (!o.dataDir.empty()) setDataFolder(o.dataDir);
  if (detail::frameLoopOutlivesCaller() && !o.headless && o.fps != 60) {
    log::info(fmt::format("--fps {} IGNORED: the browser gives the frames at the display's rate", o.fps));
  }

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
  // The window's subsystems start once the first scene is built (below): the display's set-up
  // takes tens of milliseconds, in which the scene's pictures are decoded by then.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "astronauta: SDL cannot start: " << SDL_GetError() << "\n";
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);

  run->engine = std::make_unique<Engine>();
  Engine& engine = *run->engine;
  engine.setHeadless(o.headless);
  engine.seed(o.seed);
  engine.setRenderTarget(nullptr, {o.width, o.height});
  if (registry().setup) registry().setup(engine);

  // The watch takes the files as they are before the first load, so a map saved while the
  // window opens is reloaded too.
  if (o.watch && !o.headless) run->watch.emplace(o.level);
  bool loaded = false;
  if (!o.level.empty()) {
    if (!registry().levelLoader) {
      log::error("LEVEL FILES CANNOT BE PLAYED IN THIS BUILD");
    } else {
      loaded = loadLevel(engine, o);
    }
  } else if (!o.scene.empty()) {
    loaded = engine.loadSceneNow(o.scene);
  } else {
    auto names = engine.sceneNames();
    const std::string& preferred = registry().defaultScene;
    std::string first =
        !preferred.empty() && engine.hasScene(preferred) ? preferred : (names.empty() ? "" : names.front());
    loaded = !first.empty() && engine.loadSceneNow(first);
  }
  int code = 0;
  if (!loaded) {
    std::cerr << "astronauta: nothing to play (see the log above)\n";
    code = 2;
  } else if (!o.headless && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
    std::cerr << "astronauta: SDL cannot start: " << SDL_GetError() << "\n";
    code = 1;
  } else {
    if (run->recorder) run->recorder->attach(engine);
    runLoop(run, [run](int loopCode) {
      run->exitCode = endRun(*run, loopCode);
      closeRun(*run);
    });
    return run->exitCode;  // on the web the loop has only begun: the browser's frames play it
  }
  closeRun(*run);
  return code;
}

}  // namespace astro
