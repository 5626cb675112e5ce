// The settings panel's accessibility rows: reduced flashes, reduced camera shake and larger
// interface text, each a switch stored at once and applied at once. The switches show the stored
// values whenever the panel opens.
#pragma once

#include "platform/engine/Behaviour.h"

namespace astro {
class Toggle;
}

class ajustesDeAcessibilidade : public astro::Behaviour {
 public:
  astro::Toggle* toMenosFlashes = nullptr;
  astro::Toggle* toMenosTremor = nullptr;
  astro::Toggle* toTextoGrande = nullptr;

  /// Stores each switch's change under its key ("menosFlashes", "menosTremor", "textoGrande").
  void start() override;
  /// The panel opened: the switches take the stored values, without storing anything.
  void onEnable() override;
};
