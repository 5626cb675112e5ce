// The astronauta binary: the game with a window, headless runs, the progress tool and the level checker.
#include <string_view>

#include "level/Cenas.h"
#include "levelcheck/checkLevelCommand.h"
#include "platform/engine/App.h"
#include "platform/services/ServiceOptions.h"
#include "platform/ui/UiState.h"
#include "progress/progressCommand.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "progress") return progressCommand(argc - 1, argv + 1);
  if (argc >= 2 && std::string_view(argv[1]) == "check-level") return checkLevelCommand(argc - 1, argv + 1);
  astro::registerServiceOptions();
  astro::registerUiStateSections();
  astro::App::setGameSetup(registraCenas);
  return astro::App::run(argc, argv);
}
