// The interface's sections of the --state file: "labels" (the text of every shown label, by
// object name), "panels" (whether each panel is shown, by object name) and "onScreen" (every
// shown button, toggle and on-screen control with its rectangle in screen pixels, from the
// top-left, so a tool can touch or click it by name).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace astro {

class Engine;
class Scene;

/// Registers "labels" and "panels" with the App; call once from the game's set-up.
void registerUiStateSections();
/// Registers "onScreen", which depends on the screen's size as well as on the game (runs at two
/// sizes that end the same differ in it).
void registerOnScreenStateSection();

/// The sections themselves, for tests and tools; nothing when the scene has none.
std::optional<nlohmann::json> labelsState(Scene& scene);
std::optional<nlohmann::json> panelsState(Scene& scene);
/// [{"name", "x", "y", "width", "height", and "interactable" (buttons, toggles) or "control"
/// (on-screen controls: the input they feed)}] in scene order.
std::optional<nlohmann::json> controlsState(Engine& engine);

}  // namespace astro
