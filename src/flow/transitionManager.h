// The full-screen overlay every scene change goes through: it uncovers each new scene and
// covers the old one on "sair" before the next scene is loaded.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace astro {
class Animator;
class Engine;
class Scene;
}  // namespace astro

class transitionManager : public astro::Behaviour {
 public:
  /// Seconds the exit animation has before the next scene replaces this one.
  static constexpr float TEMPO_TRANSICAO = 0.6f;

  astro::Animator* animator = nullptr;

  void start() override;
  /// Selects the exit animation (every caller passes true).
  void Sair(bool sair);
  /// Waits 1.5 transition times, then hides the overlay's own object.
  astro::Sequence autoHide();
};

/// The overlay of a scene: a canvas over everything with the image named "transition" that
/// carries the transitionManager and its animation. It never takes clicks.
astro::GameObject& criaTransicao(astro::Scene& scene);

/// Whether the scene exists to move to. A missing one (a level whose map is gone) is logged and
/// refused, so a scene change gives up before its exit animation and the screen stays usable.
bool cenaExiste(astro::Engine& engine, const std::string& cena);

/// The common scene change: exit animation on the overlay, a wait of TEMPO_TRANSICAO, the load.
/// Screens start it as a sequence of their own (each adds its own steps before it).
astro::Sequence trocaDeCena(astro::Behaviour& dono, astro::GameObject* transition, std::string cena);
