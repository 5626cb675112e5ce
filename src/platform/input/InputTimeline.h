// Scripted input: a timeline of input events read from a text file (the --input option).
//
//   # seconds  action   name         value
//   0.0        hold     Horizontal   1      # held at a value until released
//   2.5        release  Horizontal
//   1.0        press    Jump                # pressed for one frame
//   3.0        click    btnJogar            # presses the active button with this object name
//   4.0        key      Escape              # a key tapped, as on the keyboard
//   5.0        click    "Level 1"           # a name with blanks, in double quotes
//
// Times count unscaled seconds from the start of the run, so a paused game still reaches them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace astro {

class Input;
struct ControlsTable;

/// The latest time a timeline event may have, and the longest run --seconds may ask for: about
/// eleven days, beyond any test or replay, and small enough to count in frames at any --fps.
constexpr double kMaxTimelineSeconds = 1e6;

struct InputEvent {
  enum class Action { Hold, Release, Press, Click, Key };
  double time = 0;
  Action action = Action::Press;
  std::string name;
  float value = 1.0f;
  int line = 0;
};

class InputTimeline {
 public:
  /// Parses a timeline. On a fault returns nothing and sets error to "FILE:LINE: fault"; times
  /// are finite, from 0 to kMaxTimelineSeconds.
  static std::optional<InputTimeline> parse(const std::string& text, const std::string& fileName, std::string& error);
  /// Reads and parses the regular file at path (at most kMaxIndexBytes). On a fault returns
  /// nothing and sets error to "PATH: fault" or "PATH:LINE: fault".
  static std::optional<InputTimeline> load(const std::string& path, std::string& error);

  /// Whether every hold, release and press names a control of the game's table; on a fault sets
  /// error to "FILE:LINE: no control is named ...".
  bool checkNames(const ControlsTable& controls, std::string& error) const;

  const std::vector<InputEvent>& events() const { return events_; }
  /// Time of the last event (0 when empty).
  double endTime() const;

  /// Presses the active button or toggle of an object name; false when there is none.
  using Clicker = std::function<bool(const std::string& objectName)>;
  /// Applies every event due at this unscaled time (the run's, before each frame) to the input;
  /// clicks go through click.
  void apply(double now, Input& input, const Clicker& click);

 private:
  std::string file_;
  std::vector<InputEvent> events_;
  size_t next_ = 0;
};

}  // namespace astro
