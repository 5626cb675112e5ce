// A layout that follows the window's shape: a screen built for a landscape window lays itself out
// again when the window turns upright (a phone rotated, a desktop window resized), and back.
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"

namespace astro {
class Canvas;
}

class arranjoPorForma : public astro::Behaviour {
 public:
  /// Places things for a canvas of this size, in canvas units.
  std::function<void(glm::vec2 tamanhoDoCanvas)> arranja;
  astro::Canvas* canvas = nullptr;

  /// Lays out again when the canvas's size has changed since the last time.
  void update() override;
  /// Lays out for the canvas's present size.
  void aplica();

 private:
  glm::vec2 conhecido_{-1.0f};
};

/// Puts one on the canvas's object and lays out at once, so the first frame is right.
arranjoPorForma& aoMudarDeForma(astro::GameObject& canvas, std::function<void(glm::vec2)> arranja);
