// Where the astronaut can go in a map: every spot it can stand on (floors, shuttles, lifts, jump
// plants) joined by the moves the level design allows (walks, falls, single and double jumps
// inside the design envelope, rides, plant throws), with every star plant shot away and no wall
// taps. The place rules (star-reachable, split-path, ...) read it.
#pragma once

#include <cstdint>
#include <vector>

#include "levelcheck/detail/MapaVerificado.h"

namespace verificacao {

/// A spot to stand on: the astronaut's feet at the middle of column c, at height y.
struct Pe {
  int c = 0;
  float y = 0.0f;
  int superficie = 0;   ///< which floor, shuttle, lift or plant it stands on (walking keeps it)
  bool planta = false;  ///< a jump plant's pad: every move from here is a throw
  bool movel = false;   ///< on a shuttle's swing or a lift: where it stands depends on the moment
};

/// A move from one spot to another, and what the astronaut touches on the way.
struct Passo {
  int de = 0, para = 0;
  bool salto = false;        ///< through the air (a jump, a fall, a throw), not a walk or a ride
  std::vector<int> tocados;  ///< indices into MapaVerificado::objetos: stars, helmets, the portal
};

struct Alcance {
  std::vector<Pe> pes;
  std::vector<Passo> passos;
  std::vector<std::vector<int>> saidas;  ///< per spot, its moves (indices into passos)
  int inicio = -1;                       ///< the spot under the astronaut's start
  std::vector<std::uint8_t> doInicio;    ///< the spot is reached from the start
  std::vector<std::uint8_t> aoPortal;    ///< the portal is reached from the spot
  /// The spot is on the way: reached from the start, and the portal from it.
  bool noCaminho(int p) const { return doInicio[static_cast<size_t>(p)] && aoPortal[static_cast<size_t>(p)]; }
};

/// The moves of a map (the astronaut and the portal must be known).
Alcance calculaAlcance(const MapaVerificado& m);

/// Whether a standing astronaut's body at x with its feet at y overlaps the object's box.
bool corpoToca(const Objeto& o, float x, float y);

}  // namespace verificacao
