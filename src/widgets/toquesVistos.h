// Whether this run has seen a touch (or a mouse press on the level itself): the on-screen
// controls show from then on, on a device that says it has no touch screen.
#pragma once

namespace astro {
class Input;
}

namespace telas {

/// Notes a touch among this frame's pointer events (every screen calls it).
void notaToques(const astro::Input& input);
/// Counts as a touch: a mouse press on the level itself (a player with only a mouse).
void notaToqueVisto();
/// Whether a touch has been seen in this run.
bool toqueVisto();
/// Forgets the touches seen (for tests).
void esqueceToques();

}  // namespace telas
