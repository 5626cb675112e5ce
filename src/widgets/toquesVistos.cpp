// The touches seen in this run.
#include "widgets/toquesVistos.h"

#include "platform/input/Input.h"

namespace telas {

namespace {
bool visto = false;
}

void notaToques(const astro::Input& input) {
  for (const astro::PointerEvent& e : input.pointerEvents()) {
    if (e.pointer != 0) visto = true;  // pointer 0 is the mouse
  }
}

void notaToqueVisto() {
  visto = true;
}

bool toqueVisto() {
  return visto;
}

void esqueceToques() {
  visto = false;
}

}  // namespace telas
