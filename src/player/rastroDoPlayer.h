// The --trace option: the astronaut's place at every physics step, written to a file, so tools
// can measure a route's path (how high it climbs and how low it drops).
#pragma once

#include <glm/glm.hpp>

/// Adds --trace FILE to the command line (call before the app runs).
void registraRastroDoPlayer();

/// Writes one line "TIME X Y" (seconds since the run started, the astronaut's centre in world
/// units) when a trace was asked for; otherwise does nothing.
void anotaRastroDoPlayer(double tempo, glm::vec2 posicao);
