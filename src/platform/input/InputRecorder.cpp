// Writing the input of a run as a timeline.
#include "platform/input/InputRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace astro {

namespace {

// The keys the game reads as keys; the others reach it only through the axes and buttons.
constexpr const char* kRecordedKeys[] = {"Escape", "Up", "Down", "Left", "Right", "Tab", "Return"};

// A gamepad's menu moves, written as the keys that make the same move.
struct NavKey {
  NavCommand command;
  const char* key;
};
constexpr NavKey kNavKeys[] = {{NavCommand::Up, "Up"},     {NavCommand::Down, "Down"},
                               {NavCommand::Left, "Left"}, {NavCommand::Right, "Right"},
                               {NavCommand::Next, "Tab"},  {NavCommand::Submit, "Return"}};

// The frame's start rounded down to a microsecond: never later than the frame (an event applies
// in the first frame that starts at or after its time) and never as early as the frame before.
std::string timeText(double seconds) {
  std::string text = fmt::format("{:.6f}", std::floor(seconds * 1e6) / 1e6);
  while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
  return text;
}

bool writable(const std::string& name) {
  return !name.empty() && name.find_first_of(" \t#") == std::string::npos;
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::open(const std::string& path, int fps, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = fmt::format("{}: cannot be written", path);
    return nullptr;
  }
  // The game steps 60 times a second of game time at any display rate, so a replay at any
  // --fps ends the same; fps says which rate the recording was made at.
  out << fmt::format("# astronauta input recording (made at {} frames per second); replay with --input {}\n", fps, path)
      << "# seconds  action   name         value\n";
  return std::unique_ptr<InputRecorder>(new InputRecorder(path, std::move(out)));
}

InputRecorder::~InputRecorder() {
  if (input_) input_->setClickObserver(nullptr);
}

void InputRecorder::attach(Input& input) {
  input_ = &input;
  input.setClickObserver([this](const std::string& name) {
    if (writable(name)) write("click", name);
  });
}

void InputRecorder::write(const std::string& action, const std::string& name, const std::string& value) {
  std::string line = fmt::format("{:<10} {:<8} {}", timeText(frameStart_), action, name);
  if (!value.empty()) line += " " + value;
  out_ << line << "\n";
}

void InputRecorder::beforeFrame(Input& input, double frameStart) {
  frameStart_ = frameStart;
  for (const auto& [name, value] : input.controlValues()) {
    if (!writable(name)) continue;
    auto it = held_.find(name);
    const float before = it == held_.end() ? 0.0f : it->second;
    if (value == before) continue;
    if (value == 0.0f) {
      write("release", name);
    } else {
      write("hold", name, fmt::format("{}", value));
    }
    held_[name] = value;
  }
  std::vector<std::string> down;
  std::vector<std::string> pressed;  // went down this frame
  for (const char* key : kRecordedKeys) {
    if (!input.keyDownNow(key)) continue;
    down.emplace_back(key);
    if (std::find(keysHeld_.begin(), keysHeld_.end(), key) == keysHeld_.end()) pressed.emplace_back(key);
  }
  for (const auto& [command, key] : kNavKeys) {
    // A move that no key going down gives already: a gamepad's, or a held key's repeat.
    if (input.navigationPulsed(command) && std::find(pressed.begin(), pressed.end(), key) == pressed.end()) {
      pressed.emplace_back(key);
    }
  }
  for (const auto& key : pressed) write("key", key);
  keysHeld_ = std::move(down);
  out_.flush();
}

bool InputRecorder::finish() {
  if (input_) input_->setClickObserver(nullptr);
  input_ = nullptr;
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace astro
