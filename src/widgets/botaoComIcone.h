// A round interface button that shows one icon frame of the interface atlas and has no label.
#pragma once

#include <string>

#include "platform/ui/UiBuilder.h"

namespace astro {
class Button;
class GameObject;
}  // namespace astro

/// Named after the operation it calls; the picture keeps its proportions.
astro::Button& botaoComIcone(astro::GameObject& pai, const std::string& operacao, const astro::ui::Layout& onde,
                             const char* quadro);
