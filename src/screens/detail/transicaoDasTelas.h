// How the screens use the scene-change overlay: it is taken out of the way once it has uncovered
// the screen (clear, it would still be blended over the whole window every frame), and brought
// back for the exit animation.
#pragma once

namespace astro {
class GameObject;
}

namespace telas {

/// Hides the overlay when its entering animation is over (its own autoHide).
void recolheTransicao(astro::GameObject* transition);
/// Shows the overlay again, ready for its exit animation, and cancels a pending hide.
void preparaTransicao(astro::GameObject* transition);

}  // namespace telas
