// Pauses the level when the game's window loses the focus, so the astronaut does not die behind
// another window: the stored setting "pausaSemFoco" (on unless it is 0). The player resumes.
#pragma once

#include "platform/engine/Behaviour.h"

class pausaSemFoco : public astro::Behaviour {
 public:
  static constexpr const char* kChave = "pausaSemFoco";
  /// Whether the setting is on (absent counts as on).
  static bool ligada();

  void update() override;

 private:
  bool tinhaFoco_ = true;
};
