// Parsing and playing input timelines.
#include "platform/input/InputTimeline.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Pressable.h"

namespace astro {

namespace {
constexpr double kDueEpsilon = 1e-9;

std::optional<double> parseNumber(const std::string& token) {
  double value = 0;
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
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
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  auto fault = [&](const std::string& what) {
    error = fmt::format("{}:{}: {}", fileName, lineNo, what);
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> tokens;
    for (std::string w; words >> w;) tokens.push_back(w);
    if (tokens.empty()) continue;
    InputEvent e;
    e.line = lineNo;
    auto t = parseNumber(tokens[0]);
    if (!t) return fault(fmt::format("\"{}\" is not a time in seconds", tokens[0]));
    if (*t < 0) return fault(fmt::format("time {} is before the start", tokens[0]));
    e.time = *t;
    if (tokens.size() < 2) return fault("missing action (hold, release, press, click or key)");
    auto action = parseAction(tokens[1]);
    if (!action) return fault(fmt::format("unknown action \"{}\" (hold, release, press, click or key)", tokens[1]));
    e.action = *action;
    if (tokens.size() < 3) return fault(fmt::format("\"{}\" needs a name", tokens[1]));
    e.name = tokens[2];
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
  std::stable_sort(timeline.events_.begin(), timeline.events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.time < b.time; });
  return timeline;
}

std::optional<InputTimeline> InputTimeline::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("{}: cannot be opened", path);
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), path, error);
}

double InputTimeline::endTime() const { return events_.empty() ? 0.0 : events_.back().time; }

void InputTimeline::apply(Engine& engine) {
  const double now = engine.time().unscaledTime;
  Input& input = engine.input();
  using A = InputEvent::Action;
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
        input.pressKey(e.name);
        break;
      case A::Click: {
        bool pressed = false;
        for (const auto& object : engine.scene().objects()) {
          if (!object->activeInHierarchy() || object->name != e.name) continue;
          for (const auto& c : object->components()) {
            if (auto* p = dynamic_cast<Pressable*>(c.get()); p && p->pressByScript()) {
              pressed = true;
              break;
            }
          }
          if (pressed) break;
        }
        if (pressed) input.noteClick(e.name);  // a recording of this run keeps it
        if (!pressed) log::error(fmt::format("INPUT line {}: no active button named \"{}\" to click", e.line, e.name));
        break;
      }
    }
  }
}

}  // namespace astro
