// The astronauta binary: the game with a window, headless runs, and the progress tool.
#include "platform/engine/Log.h"

int main() {
  astro::log::info("astronauta");
  return 0;
}
