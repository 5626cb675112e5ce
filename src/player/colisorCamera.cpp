// Sizing the camera's trigger area.
#include "player/colisorCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"

void colisorCamera::start() {
  area = gameObject().getComponent<astro::BoxCollider2D>();
  camera = gameObject().getComponentInParent<astro::Camera>();
  rig = gameObject().getComponentInParent<astro::CameraRig>();
  lateUpdate();
}

void colisorCamera::lateUpdate() {
  // The area stays on the place the rig follows, wherever a gentler view is drawn, so what wakes
  // when never depends on how the view moves.
  if (rig) {
    const glm::vec3 aqui = transform().position();
    const glm::vec2 seguido = rig->followPosition();
    if (seguido.x != aqui.x || seguido.y != aqui.y) transform().setPosition({seguido.x, seguido.y, aqui.z});
  }
  if (!area || !camera) return;
  glm::vec2 vista = camera->visibleArea().size() + glm::vec2(2.0f * kMargem);
  glm::vec2 atual = area->size();
  if (std::abs(vista.x - atual.x) > kFolga || std::abs(vista.y - atual.y) > kFolga) area->setSize(vista);
}
