// What a run plays first: the --level map, the --scene, or the game's first scene.
#pragma once

namespace astro {

class Engine;
struct RunOptions;

/// Loads the run's first scene; false after logging why there is nothing to play.
bool loadFirstScene(Engine& engine, const RunOptions& options);
/// Plays the --level map. With --watch a map that cannot be loaded shows its fault on screen
/// instead, and the run goes on.
bool loadLevelFile(Engine& engine, const RunOptions& options);

}  // namespace astro
