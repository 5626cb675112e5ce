// The astronauta binary: the game with a window, headless runs, the progress tool and the level checker.
#include <csignal>

#include "levelcheck/checkLevelCommand.h"
#include "platform/engine/App.h"
#include "platform/services/ServiceOptions.h"
#include "platform/ui/UiState.h"
#include "player/rastroDoPlayer.h"
#include "progress/progressCommand.h"
#include "scenes/Cenas.h"

int main(int argc, char** argv) {
  // A file-size limit (ulimit -f) makes a write fail with "File too large", which the saves
  // report and survive, instead of killing the game.
  std::signal(SIGXFSZ, SIG_IGN);
  astro::App::addCommand(
      {"progress", usoDoProgresso("       "), [](int n, char** args) { return progressCommand(n, args); }});
  astro::App::addCommand({"check-level", "       astronauta check-level FILE.tmj...\n",
                          [](int n, char** args) { return checkLevelCommand(n, args); }});
  astro::registerServiceOptions();
  astro::registerUiStateSections();
  astro::registerOnScreenStateSection();
  registraRastroDoPlayer();
  astro::App::setGameSetup(registraCenas);
  astro::App::setDefaultScene(kPrimeiraCena);
  return astro::App::run(argc, argv);
}
