// Parsing and playing input timelines.
#include "platform/input/InputTimeline.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/NumberText.h"
#include "platform/base/OutsideFile.h"
#include "platform/input/Input.h"

namespace astro {

namespace {
// Turns timeline text into events sorted by time and hands them to the input as the run's clock
// reaches them. parse checks the words and ranges, load feeds it a file's text, and checkNames is
// a separate pass because it needs the game's controls table. apply walks the sorted list with
// next_, which only moves forward, so an event applies once however often apply is called. The
// epsilon lets an event apply in a frame whose start falls short of its time by rounding alone.
constexpr double kDueEpsilon = 1e-9;

// Infinity and NaN are refused here because the range checks in parse are plain comparisons: NaN
// is neither below 0 nor above the limit, so it would pass them and then upset the sort.
std::optional<double> parseNumber(const std::string& token) {
  const std::optional<double> value = readDouble(token);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

// The words of a line up to its comment. A word in double quotes may hold blanks and '#'
// (`click "Level 1"`). Returns false on a quote left open.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '#') break;
    // isspace is undefined for negative values, which bytes outside ASCII have where char is
    // signed, hence the cast.
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      // The quotes are dropped, so "" gives an empty word, which parse refuses as a name.
      words.push_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      // A bare word also ends at '#', so Jump#note gives Jump. A quote inside a bare word is an
      // ordinary character.
      size_t end = i;
      while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '#') ++end;
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

std::optional<InputEvent::Action> parseAction(const std::string& word) {
  using A = InputEvent::Action;
  if (word == "hold") return A::Hold;
  if (word == "release") return A::Release;
  if (word == "press") return A::Press;
  if (word == "click") return A::Click;
  if (word == "key") return A::Key;
  return std::nullopt;
}
}  // namespace

std::optional<InputTimeline> InputTimeline::parse(const std::string& text, const std::string& fileName,
                                                  std::string& error) {
  InputTimeline timeline;
  timeline.file_ = fileName;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Reads lineNo by reference, so the message carries the line being parsed. It returns nullopt,
  // so one return statement both reports the fault and leaves parse.
  auto fault = [&](const std::string& what) {
    error = fmt::format("{}:{}: {}", fileName, lineNo, what);
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::vector<std::string> tokens;
    if (!splitWords(raw, tokens)) return fault("a name in quotes needs its closing quote");
    // Blank and comment-only lines are skipped after being counted, which keeps the reported
    // numbers those of the file.
    if (tokens.empty()) continue;
    InputEvent e;
    e.line = lineNo;
    auto t = parseNumber(tokens[0]);
    if (!t) return fault(fmt::format("\"{}\" is not a time in seconds", tokens[0]));
    if (*t < 0) return fault(fmt::format("time {} is before the start", tokens[0]));
    if (*t > kMaxTimelineSeconds) {
      return fault(fmt::format("time {} is past the longest run ({:.10g} s)", tokens[0], kMaxTimelineSeconds));
    }
    e.time = *t;
    if (tokens.size() < 2) return fault("missing action (hold, release, press, click or key)");
    auto action = parseAction(tokens[1]);
    if (!action) return fault(fmt::format("unknown action \"{}\" (hold, release, press, click or key)", tokens[1]));
    e.action = *action;
    if (tokens.size() < 3 || tokens[2].empty()) return fault(fmt::format("\"{}\" needs a name", tokens[1]));
    e.name = tokens[2];
    // Key names can be checked against SDL alone, unlike control names, which wait for checkNames.
    if (e.action == InputEvent::Action::Key && SDL_GetScancodeFromName(e.name.c_str()) == SDL_SCANCODE_UNKNOWN) {
      return fault(
          fmt::format("no key is named \"{}\" (keys go by their SDL names: Escape, Return, Left, Tab)", e.name));
    }
    // A hold without a value keeps the event's default of 1, so "0.0 hold Horizontal" holds the
    // axis fully positive.
    if (tokens.size() > 3) {
      if (e.action != InputEvent::Action::Hold) {
        return fault(fmt::format("unexpected \"{}\": only hold takes a value", tokens[3]));
      }
      auto v = parseNumber(tokens[3]);
      if (!v) return fault(fmt::format("\"{}\" is not a number", tokens[3]));
      if (*v < -1 || *v > 1) return fault(fmt::format("value {} is outside -1 to 1", tokens[3]));
      e.value = static_cast<float>(*v);
    }
    if (tokens.size() > 4) return fault(fmt::format("unexpected \"{}\"", tokens[4]));
    timeline.events_.push_back(std::move(e));
  }
  // Stable, so events of equal time keep their order in the file: a release and then a hold at 2.5
  // leaves the axis held. apply depends on the sorting, as it stops at the first event not yet
  // due.
  std::stable_sort(timeline.events_.begin(), timeline.events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
  return timeline;
}

std::optional<InputTimeline> InputTimeline::load(const std::string& path, std::string& error) {
  OutsideFile text = readOutsideFile(path, kMaxIndexBytes);
  if (!text.read()) {
    error = text.error;
    return std::nullopt;
  }
  // The path doubles as the file name, which gives faults their "PATH:LINE" form.
  return parse(text.bytes, path, error);
}

bool InputTimeline::checkNames(const ControlsTable& controls, std::string& error) const {
  using A = InputEvent::Action;
  for (const InputEvent& e : events_) {
    // Keys were checked in parse, and a click's object name is looked up only when the click is
    // applied.
    const bool axisOrButton = e.action == A::Hold || e.action == A::Release || e.action == A::Press;
    if (!axisOrButton || controls.declares(e.name)) continue;
    error = fmt::format("{}:{}: no control is named \"{}\" (the game's: {})", file_, e.line, e.name, controls.names());
    return false;
  }
  return true;
}

double InputTimeline::endTime() const {
  return events_.empty() ? 0.0 : events_.back().time;
}

void InputTimeline::apply(double now, Input& input, const Clicker& click) {
  using A = InputEvent::Action;
  // Takes everything due since the last call: with frames at 0.0167 and 0.0333, an event at 0.02
  // applies in the second.
  while (next_ < events_.size() && events_[next_].time <= now + kDueEpsilon) {
    const InputEvent& e = events_[next_++];
    switch (e.action) {
      case A::Hold:
        input.setAxis(Input::Source::Script, e.name, e.value);
        break;
      case A::Release:
        input.setAxis(Input::Source::Script, e.name, 0.0f);
        break;
      case A::Press:
        input.pressButton(Input::Source::Script, e.name);
        break;
      case A::Key:
        // Through the keyboard's own mapping, so the key does what a real one does.
        if (!input.tapDeviceKey(e.name)) input.pressKey(e.name);
        break;
      case A::Click: {
        // A click that finds no button is logged and the run goes on; it is not noted, so a
        // recording leaves it out.
        const bool pressed = click(e.name);
        if (pressed) input.noteClick(e.name);  // a recording of this run keeps it
        if (!pressed) log::error(fmt::format("INPUT line {}: no active button named \"{}\" to click", e.line, e.name));
        break;
      }
    }
  }
}

}  // namespace astro
