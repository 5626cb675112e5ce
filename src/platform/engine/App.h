// Running the one binary: with a window, or headless with scripted input, a fixed frame time,
// a state file and screenshots. Game code plugs in scenes, extra options and state sections
// (kept here, in the engine core, so every layer can add its own); parse, usage and run belong
// to the runner on top of the engine, platform/app/.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace astro {

class Engine;

struct RunOptions {
  bool headless = false;
  bool watch = false;  ///< --watch: reload the --level map whenever its files are saved
  std::string dataDir;
  std::string scene;
  std::string level;
  std::string input;
  std::string state;
  std::string logFile;
  std::string screenshot;
  std::string record;  ///< write the run's input as a timeline here
  bool help = false;
  bool version = false;
  bool sizeGiven = false;  ///< --size was on the command line (over the stored window size)
  long frames = -1;
  double seconds = -1;
  int fps = 60;
  int displayHz = 0;  ///< --display-hz: a window paced as a display of this rate (0: the display's own)
  unsigned seed = 0;
  long atFrame = -1;
  int width = 1280;
  int height = 720;
};

/// An extra command-line option a later part of the game adds ("--ads", "--games-signin").
struct ExtraOption {
  std::string name;   ///< with the dashes
  std::string value;  ///< the value's placeholder for the usage text, e.g. "MODE"
  std::string help;
  /// Takes the value; returns an error text when it is not acceptable.
  std::function<std::optional<std::string>(const std::string&)> apply;
};

/// A command of the binary besides running the game ("astronauta progress ..."), chosen by its
/// first argument.
struct ExtraCommand {
  std::string name;   ///< the first argument that selects it
  std::string usage;  ///< its lines of the usage text, each ending in a newline
  /// Runs it with argv[0] the command's name; returns the process exit code.
  std::function<int(int argc, char** argv)> run;
};

class App {
 public:
  /// Adds a command (call before run).
  static void addCommand(ExtraCommand command);
  /// The scene a run without --scene or --level starts in (without one: the first registered).
  static void setDefaultScene(std::string name);
  /// Adds an option to the command line (call before run).
  static void addOption(ExtraOption option);
  /// Adds a section to the --state file; fn returns nothing when the section does not apply.
  static void addStateSection(std::string name, std::function<std::optional<nlohmann::json>(Engine&)> fn);
  /// Sees every SDL event of a windowed run before the engine's input does (UI pointer events).
  static void addEventHook(std::function<void(Engine&, const SDL_Event&)> hook);
  /// Plays a level file (--level); returns false after logging why it cannot.
  static void setLevelLoader(std::function<bool(Engine&, const std::string& file)> loader);
  /// Called once the engine exists, to register scenes and services.
  static void setGameSetup(std::function<void(Engine&)> setup);

  /// Parses the command line. Returns nothing and fills error on a fault.
  static std::optional<RunOptions> parse(const std::vector<std::string>& args, std::string& error);
  static std::string usage();
  /// "astronauta VERSION".
  static std::string versionText();
  /// The whole run; returns the process exit code (2 for a bad command line).
  static int run(int argc, char** argv);

  /// The state file's object for this engine at this moment.
  static nlohmann::json stateOf(Engine& engine);
};

}  // namespace astro
