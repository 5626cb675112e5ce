// A caption under a row of icon buttons: it names the one selected (by keyboard or gamepad) or
// under the mouse, in the current language, and is empty when none of them is.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace astro {
class Selectable;
class Text;
}  // namespace astro

class legendaDaSelecao : public astro::Behaviour {
 public:
  astro::Text* texto = nullptr;
  /// Each button with the translation key of its name.
  std::vector<std::pair<astro::Selectable*, const char*>> botoes;

  void update() override;

 private:
  const char* mostrada_ = nullptr;
  std::string idioma_;
};
