// The astronaut's and the bullet's templates, the level camera, and the physics layers they use.
#pragma once

#include "platform/engine/Scene.h"

/// The astronaut: tag "Player", a dynamic body (gravity scale 3, mass 1, no turning), a capsule
/// 0.8 x 1.5, its animation state machine, the jet-pack flame `propulsor`, the gun `arma`, the
/// sound player with its four clips and `astronautaControle`.
astro::Prefab templateAstronauta();
/// A bullet: tag "bala", a weightless dynamic body with a solid box, and `moveBala`.
astro::Prefab templateBala();
/// The level camera: a camera rig that follows `alvo`, starting at the given size, the zoom
/// `controlaCamera`, and a trigger area tagged "MainCamera" over the view plus a margin.
astro::GameObject& criaCameraDaFase(astro::Scene& scene, astro::GameObject* alvo, float tamanho);
/// Layers that only the camera's area and the activation zones share, so bullets fly through
/// the zones and the camera's area touches nothing else; and the pick-ups' layer, which
/// bullets and fireballs fly through.
void configuraCamadas(astro::Scene& scene);
inline constexpr const char* kCamadaCamera = "CameraZona";
inline constexpr const char* kCamadaZona = "ZonaAtivacao";
inline constexpr const char* kCamadaBala = "Bala";
inline constexpr const char* kCamadaItem = "Itens";
inline constexpr const char* kCamadaBolaDeFogo = "BolaDeFogo";
