// Sizing the camera's trigger area.
#include "player/colisorCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"

void colisorCamera::start() {
  area = gameObject().getComponent<astro::BoxCollider2D>();
  camera = gameObject().getComponentInParent<astro::Camera>();
  lateUpdate();
}

void colisorCamera::lateUpdate() {
  if (!area || !camera) return;
  glm::vec2 vista = camera->visibleArea().size() + glm::vec2(2.0f * kMargem);
  glm::vec2 atual = area->size();
  if (std::abs(vista.x - atual.x) > kFolga || std::abs(vista.y - atual.y) > kFolga) area->setSize(vista);
}
