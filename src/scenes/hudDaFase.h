// The head-up display every level shares, built in code: the life icons, the star counter and
// its icon, the pause button, the pause, game-over and victory panels, and the level manager
// wired to all of them on the display's root object "canvasManager" (tag "cenaMagager").
#pragma once

namespace astro {
class Scene;
}
class cenaManager;

/// Builds the display over the level and returns its manager (the level's number is still to
/// be set). The panels and the revive button start hidden, the icons show three lives.
cenaManager& criaHudDaFase(astro::Scene& scene);
