// The screens outside the levels, registered by name: "MainMenu", "Fases" and "Thanks", and the
// state-file sections they add ("settings", and "selector" in the level selector).
#pragma once

namespace astro {
class Engine;
class Scene;
}  // namespace astro

/// Registers the three screens with the engine, and (once per run) their state sections.
void registraTelas(astro::Engine& engine);

/// The scene builders, for tests and tools.
void montaMainMenu(astro::Scene& scene);
void montaFases(astro::Scene& scene);
void montaThanks(astro::Scene& scene);
