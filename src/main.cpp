// The astronauta binary: the game with a window, headless runs, and the progress tool.
#include <string_view>

#include "level/Cenas.h"
#include "platform/engine/App.h"
#include "platform/services/ServiceOptions.h"

int main(int argc, char** argv) {
  astro::registerServiceOptions();
  astro::App::setGameSetup(registraCenas);
  return astro::App::run(argc, argv);
}
