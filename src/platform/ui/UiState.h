// The interface's sections of the --state file: "labels" (the text of every shown label, by
// object name) and "panels" (whether each panel is shown, by object name).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

namespace astro {

class Scene;

/// Registers both sections with the App; call once from the game's set-up.
void registerUiStateSections();

/// The sections themselves, for tests and tools; nothing when the scene has none.
std::optional<nlohmann::json> labelsState(Scene& scene);
std::optional<nlohmann::json> panelsState(Scene& scene);

}  // namespace astro
