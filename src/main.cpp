// The astronauta binary: the game with a window, headless runs, the progress tool and the level checker.
#include "levelcheck/checkLevelCommand.h"
#include "platform/engine/App.h"
#include "platform/services/ServiceOptions.h"
#include "platform/ui/UiState.h"
#include "progress/progressCommand.h"
#include "scenes/Cenas.h"

int main(int argc, char** argv) {
  astro::App::addCommand(
      {"progress", usoDoProgresso("       "), [](int n, char** args) { return progressCommand(n, args); }});
  astro::App::addCommand({"check-level", "       astronauta check-level FILE.tmj...\n",
                          [](int n, char** args) { return checkLevelCommand(n, args); }});
  astro::registerServiceOptions();
  astro::registerUiStateSections();
  astro::registerOnScreenStateSection();
  astro::App::setGameSetup(registraCenas);
  astro::App::setDefaultScene(kPrimeiraCena);
  return astro::App::run(argc, argv);
}
