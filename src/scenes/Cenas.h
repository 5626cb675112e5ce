// Registers every scene of the game by name with the engine.
#pragma once

namespace astro {
class Engine;
}

/// The scene a run starts in.
inline constexpr const char* kPrimeiraCena = "MainMenu";

/// Registers "MainMenu", "Fases", "Fase_1" ... "Fase_14" and "Thanks" (those that exist so far).
void registraCenas(astro::Engine& engine);
