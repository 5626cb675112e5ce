// Selection, tint and pointer state shared by buttons and toggles.
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UiSystem.h"

namespace astro {

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return gameObject().getComponent<Graphic>();
}

void Selectable::select() {
  scene().system<UiSystem>().setSelected(this);
}

bool Selectable::isSelected() const {
  UiSystem* ui = scene().findSystem<UiSystem>();
  return ui && ui->selected() == this;
}

void Selectable::applyTint() {
  Graphic* g = targetGraphic();
  if (!g) return;
  glm::vec4 tint = colors.normal;
  if (!isInteractable()) {
    tint = colors.disabled;
  } else if (pressedPointers_ > 0) {
    tint = colors.pressed;
  } else if (isSelected()) {
    tint = colors.selected;
  } else if (hovered_) {
    tint = colors.highlighted;
  }
  g->setTint(tint);
}

void Selectable::onPointerDown(const UiPointer&) {
  ++pressedPointers_;
  // The pointer now drives the interface: a keyboard selection elsewhere would otherwise let a
  // later Return (or the gamepad's A, which also jumps) press a button the player forgot.
  if (UiSystem* ui = scene().findSystem<UiSystem>(); ui && ui->selected() != this) ui->setSelected(nullptr);
}

void Selectable::onPointerUp(const UiPointer&) {
  if (pressedPointers_ > 0) --pressedPointers_;
}

void Selectable::onDisable() {
  hovered_ = false;
  pressedPointers_ = 0;
}

}  // namespace astro
