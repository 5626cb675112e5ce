// The astronauta binary: the game with a window, headless runs, and the progress tool.
#include <string_view>

#include "scenes/Cenas.h"
#include "platform/engine/App.h"
#include "platform/services/ServiceOptions.h"
#include "platform/ui/UiState.h"
#include "progress/progressCommand.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "progress") return progressCommand(argc - 1, argv + 1);
  astro::registerServiceOptions();
  astro::registerUiStateSections();
  astro::App::setGameSetup(registraCenas);
  return astro::App::run(argc, argv);
}
