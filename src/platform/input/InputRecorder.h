// Recording a run (the --record option): everything the player pressed, written as an input
// timeline that --input plays back, so a bug report or a route replays the run exactly.
//
// At the start of every frame the recorder compares each axis and button, at its strongest over
// all sources, with the last frame's and writes a hold or a release; Escape and the menu keys
// (arrows, Tab, Return, and a gamepad's menu moves as those keys) as key events; a pointer's
// click on a button or toggle as a click on its object name. Times are the frame's start in
// unscaled seconds, so a replay at the same frame rate applies each event in the same frame.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace astro {

class Input;

class InputRecorder {
 public:
  /// Starts the timeline file; returns nothing and sets error when it cannot be written.
  static std::unique_ptr<InputRecorder> open(const std::string& path, int fps, std::string& error);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// Installs itself on the run's input; call beforeFrame at the start of every frame (its
  /// unscaled time), after the scripted input of that frame was applied.
  void attach(Input& input);
  void beforeFrame(Input& input, double frameStart);
  /// Leaves the input and writes out what is left; returns false when the file could not be written.
  bool finish();

 private:
  InputRecorder(std::string path, std::ofstream out) : path_(std::move(path)), out_(std::move(out)) {}
  void write(const std::string& action, const std::string& name, const std::string& value = "");

  std::string path_;
  std::ofstream out_;
  Input* input_ = nullptr;
  double frameStart_ = 0;
  std::map<std::string, float, std::less<>> held_;
  std::vector<std::string> keysHeld_;
};

}  // namespace astro
