// The space backdrop of a level: a scrolling star field, parallax layers of the level's place
// (its world's nebula, the place's planets, horizon and middle layer) and meteors crossing the sky.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Scene.h"

/// Builds the backdrop for the place "mundo" (common/lugares.h; "lua" when empty or unknown)
/// behind a level whose camera rig is given.
void criaFundoDaFase(astro::Scene& scene, astro::GameObject& cameraRig, std::string mundo);
/// The atlases that backdrop draws with, far stars first.
std::vector<std::string> atlasesDoFundo(std::string mundo);
/// The meteor templates ("meteoro1" to "meteoro3").
astro::Prefab templateMeteoro(int n);
