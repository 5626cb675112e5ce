// The map classes that are not level objects of their own: the astronaut's starting point, plain
// solid blocks with a tag, pictures placed as scenery and point lights.
#pragma once

#include <string>

namespace astro {
class GameObject;
struct LevelObject;
}  // namespace astro

/// "astronauta": the astronaut, standing on the point.
astro::GameObject* criaAstronautaDoMapa(astro::LevelObject& o, std::string& erro);
/// "bloco": a solid rectangle tagged by its property "tag" ("chao" when absent).
astro::GameObject* criaBloco(astro::LevelObject& o, std::string& erro);
/// "enfeite": one frame of an atlas ("atlas", "frame") drawn at the order "ordem" (5 when absent).
astro::GameObject* criaEnfeite(astro::LevelObject& o, std::string& erro);
/// "luz": a point light on the point, of colour "cor", reaching "raio" units at "intensidade".
astro::GameObject* criaLuz(astro::LevelObject& o, std::string& erro);
