// Parallax shift and wrap.
#include "player/parallax.h"

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

// Each fixed step places the layer at its anchor startPos plus a share of the camera's x, then
// shifts the anchor by one sprite width when needed.
void parallax::describeFields(astro::FieldVisitor& fields) {
  fields.field("speedParallax", speedParallax);
}

void parallax::start() {
  startPos = transform().position().x;
  if (auto* r = gameObject().getComponent<astro::SpriteRenderer>()) length = r->bounds().size().x;
}

void parallax::fixedUpdate() {
  astro::GameObject* camera = cameraPlayer.get();
  if (!camera) return;
  float cx = camera->transform().position().x;
  float travelled = cx * (1.0f - speedParallax);
  float shift = cx * speedParallax;
  glm::vec3 p = transform().position();
  transform().setPosition({startPos + shift, p.y, p.z});
  // With speedParallax 0.5, length 20 and startPos 0, a camera at x = 21 has travelled 10.5, so
  // startPos becomes 20 for the next step.
  if (travelled > startPos + length * 0.5f) {
    startPos += length;
  } else if (travelled < startPos - length * 0.5f) {
    startPos -= length;
  }
}
