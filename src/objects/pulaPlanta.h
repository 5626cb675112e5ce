// The jump plant's throw, a behaviour on the bounce state of the plant's animation: when the
// state ends the astronaut, wherever it is by then, loses its speed and is thrown upward.
#pragma once

#include "platform/animation/StateBehaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class Rigidbody2D;
}

class pulaPlanta : public astro::StateBehaviour {
 public:
  /// The upward impulse of the throw: 40.2 units per second on a body of mass 1.
  static constexpr float kImpulso = 40.2f;

  /// Makes the behaviour known to animation controllers by its name (once is enough).
  static void registra();

  void onStateEnter(astro::Animator& animator, const astro::AnimatorStateInfo& state) override;
  void onStateExit(astro::Animator& animator, const astro::AnimatorStateInfo& state) override;

 private:
  astro::Handle<astro::Rigidbody2D> playerBody;
};
