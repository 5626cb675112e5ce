// The achievement report of the objects that are destroyed (monsters, star plants): through the
// level manager on the object tagged "cenaMagager", or a failure line when there is none.
#pragma once

#include <string>

namespace astro {
class Scene;
}

/// Reports the achievement through the scene's level manager; without one, writes
/// "ERRO AO POSTAR CONQ " and why, at error level.
void postaConquistaDaCena(astro::Scene& cena, const std::string& conquista);
