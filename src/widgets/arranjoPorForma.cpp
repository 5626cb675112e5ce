// Laying a screen out again when its canvas changes shape.
#include "widgets/arranjoPorForma.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

void arranjoPorForma::update() {
  if (canvas && canvas->size() != conhecido_) aplica();
}

void arranjoPorForma::aplica() {
  if (!canvas || !arranja) return;
  // Recorded before laying out, so update() stays quiet until the canvas's size changes again.
  conhecido_ = canvas->size();
  arranja(conhecido_);
}

arranjoPorForma& aoMudarDeForma(astro::GameObject& canvas, std::function<void(glm::vec2)> arranja) {
  auto& a = canvas.addComponent<arranjoPorForma>();
  a.canvas = canvas.getComponent<astro::Canvas>();
  a.arranja = std::move(arranja);
  // Both fields must be set by now: aplica() returns without laying out if either is empty.
  a.aplica();
  return a;
}
