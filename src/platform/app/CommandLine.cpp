// The command line of a run: its options, their checks and the usage text.
#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "platform/base/NumberText.h"
#include "platform/engine/App.h"
#include "platform/engine/detail/AppRegistry.h"
#include "platform/input/InputTimeline.h"

namespace astro {

namespace {

// The whole text must be a number: "12a" fails the pointer check, and an empty string or a number
// too large for T fails in from_chars. Since "12a" still writes 12 to out, the caller must drop
// out's value on false.
template <class T>
bool parseInt(const std::string& s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// Zero passes, despite the name. The test is written as !(value >= 0) so that NaN, for which the
// comparison is false, is refused along with negatives; infinity needs isfinite.
bool parsePositiveDouble(const std::string& s, double& out) {
  const std::optional<double> value = readDouble(s);
  if (!value || !(*value >= 0) || !std::isfinite(*value)) return false;
  out = *value;
  return true;
}

// The options that take a file, a folder or a name.
bool takeText(RunOptions& o, const std::string& option, const std::string& v) {
  // Stays null when the option is not one of these, which is how parse tells them apart: it first
  // calls this on a throwaway RunOptions, then again on the real one with the value.
  std::string RunOptions::*field = nullptr;
  if (option == "--data-dir") field = &RunOptions::dataDir;
  if (option == "--scene") field = &RunOptions::scene;
  if (option == "--level") field = &RunOptions::level;
  if (option == "--input") field = &RunOptions::input;
  if (option == "--state") field = &RunOptions::state;
  if (option == "--log") field = &RunOptions::logFile;
  if (option == "--screenshot") field = &RunOptions::screenshot;
  if (option == "--record") field = &RunOptions::record;
  if (!field) return false;
  o.*field = v;
  return true;
}

// The options that take a number or a size; the fault's text, or nothing when v is good.
std::optional<std::string> takeNumber(RunOptions& o, const std::string& a, const std::string& v) {
  if (a == "--frames") {
    if (!parseInt(v, o.frames) || o.frames < 0) return "--frames needs a whole number of frames";
  } else if (a == "--seconds") {
    if (!parsePositiveDouble(v, o.seconds) || o.seconds > kMaxTimelineSeconds) {
      return fmt::format("--seconds needs a number of seconds from 0 to {:.10g}", kMaxTimelineSeconds);
    }
  } else if (a == "--fps") {
    if (!parseInt(v, o.fps) || o.fps < 1 || o.fps > 10000) return "--fps needs a rate from 1 to 10000";
  } else if (a == "--display-hz") {
    if (!parseInt(v, o.displayHz) || o.displayHz < 1 || o.displayHz > 1000) {
      return "--display-hz needs a rate from 1 to 1000";
    }
  } else if (a == "--seed") {
    if (!parseInt(v, o.seed)) return "--seed needs a whole number";
  } else if (a == "--at-frame") {
    if (!parseInt(v, o.atFrame) || o.atFrame < 1) return "--at-frame needs a frame number from 1";
  } else if (a == "--size") {
    // Splits at the first x: 1280x720 gives 1280 and 720. A second x stays in the height's text
    // and makes parseInt refuse it.
    auto x = v.find('x');
    if (x == std::string::npos || !parseInt(v.substr(0, x), o.width) || !parseInt(v.substr(x + 1), o.height) ||
        o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192) {
      return "--size needs WIDTHxHEIGHT in pixels, e.g. 1280x720";
    }
    o.sizeGiven = true;
  }
  // An option with no branch here also ends in nullopt, as if its value were good, so parse asks
  // isNumberOption first.
  return std::nullopt;
}

bool isNumberOption(const std::string& a) {
  // Must name the same options as the branches of takeNumber. One missing here would not reach its
  // branch; one missing there would have its value swallowed without effect.
  return a == "--frames" || a == "--seconds" || a == "--fps" || a == "--seed" || a == "--at-frame" || a == "--size" ||
         a == "--display-hz";
}

// Options that fit one by one but not together.
std::optional<std::string> checkTogether(const RunOptions& o) {
  if (!o.scene.empty() && !o.level.empty()) return "give --scene or --level, not both";
  if (o.frames >= 0 && o.seconds >= 0) return "give --frames or --seconds, not both";
  if (o.atFrame >= 0 && o.screenshot.empty()) return "--at-frame needs --screenshot";
  if (o.displayHz > 0 && o.headless) return "--display-hz paces a window; a headless run steps --fps";
  if (o.watch && (o.level.empty() || o.headless)) return "--watch needs --level and a window (no --headless)";
  // The last frame when the run has an end, or -1 when it has none, which skips the check below.
  // With --seconds 2.5 and --fps 60 it is 150, so --at-frame 150 passes and 151 is refused.
  const long lastFrame = o.frames >= 0    ? o.frames
                         : o.seconds >= 0 ? static_cast<long>(std::llround(o.seconds * o.fps))
                                          : -1;
  if (o.atFrame >= 0 && lastFrame >= 0 && o.atFrame > lastFrame) {
    return fmt::format("--at-frame {} is past the run's last frame, {}", o.atFrame, lastFrame);
  }
  return std::nullopt;
}

}  // namespace

std::string App::usage() {
  std::string text =
      "usage: astronauta [--headless] [--data-dir DIR] [--scene NAME | --level FILE.tmj]\n"
      "                  [--input FILE] [--frames N | --seconds S] [--fps N] [--seed N]\n"
      "                  [--state FILE] [--screenshot FILE.png [--at-frame N]] [--size WxH] [--log FILE]\n"
      "                  [--record FILE] [--watch]  (--watch: with --level in a window, reload the map whenever it is "
      "saved)\n"
      "                  [--display-hz N]  (a window paced as a display of N Hz, without waiting for the real one)\n";
  for (const auto& o : appRegistry().options) {
    text += fmt::format("                  [{} {}]  {}\n", o.name, o.value, o.help);
  }
  for (const auto& c : appRegistry().commands) text += c.usage;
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
    const bool hasValue = i + 1 < args.size();
    // Leaves at once, so later arguments and checkTogether are not looked at; a fault in an
    // earlier argument still comes first.
    if (a == "--help" || a == "-h" || a == "--version") {
      (a == "--version" ? o.version : o.help) = true;
      return o;
    } else if (a == "--headless" || a == "--watch") {
      (a == "--watch" ? o.watch : o.headless) = true;
    } else if (RunOptions probe; takeText(probe, a, "")) {
      // The next argument is taken as the value whatever it looks like, even if it begins with
      // dashes.
      if (!hasValue || args[i + 1].empty()) return fault(a + " needs a value");
      takeText(o, a, args[++i]);
    } else if (isNumberOption(a)) {
      // A missing value goes in as an empty string, leaving it to takeNumber to give the message
      // that suits the option.
      if (auto problem = takeNumber(o, a, hasValue ? args[++i] : std::string())) return fault(*problem);
    } else {
      bool known = false;
      for (const auto& extra : appRegistry().options) {
        if (extra.name != a) continue;
        known = true;
        if (!hasValue) return fault(a + " needs a value");
        // A registered option is applied while the arguments are still being read, so it has
        // already run when a later argument turns out to be at fault.
        if (auto problem = extra.apply(args[++i])) return fault(a + ": " + *problem);
      }
      if (!known) return fault(fmt::format("unknown option \"{}\"", a));
    }
  }
  // Runs after the loop so that the order of the options does not matter.
  if (auto problem = checkTogether(o)) return fault(*problem);
  return o;
}

}  // namespace astro
