// The speedrun timer of a level: with the stored setting "cronometro" at 1 (off by default) it
// shows the level's time on the display, and at the victory the time and the level's best on the
// victory panel. The time counts the game's own clock, so a pause does not add to it; the best
// time of every level is kept (RecordesDeTempo) whether the timer shows or not.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class Text;
}
namespace Kovani {
class I18n;
}

class cronometroFase : public astro::Behaviour {
 public:
  static constexpr const char* kChave = "cronometro";

  astro::Handle<astro::Text> tCronometro;  ///< on the display
  astro::Handle<astro::Text> tTempoFase;   ///< on the victory panel
  Kovani::I18n* i18n = nullptr;
  /// Seconds of game time since the level started.
  double tempo = 0;
  bool ligado = false;
  bool parado = false;
  bool novoRecorde = false;

  void start() override;
  void update() override;

 private:
  void terminou(int nivel);
};
