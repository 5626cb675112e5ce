// The astronauta binary: the game with a window, headless runs, and the progress tool.
#include <string_view>

#include "level/Cenas.h"
#include "platform/engine/App.h"

int main(int argc, char** argv) {
  astro::App::setGameSetup(registraCenas);
  return astro::App::run(argc, argv);
}
