#include "level/Cenas.h"

void registraCenas(astro::Engine&) {}
