// The backdrop's texture offset follows the astronaut's body.
#include "player/moveFundo.h"

#include "common/tags.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

// Each update divides the astronaut's x by velocidade and gives the result to the material as a
// horizontal texture offset, through the renderer and player handle found in start.
void moveFundo::describeFields(astro::FieldVisitor& fields) {
  fields.field("velocidade", velocidade);
  fields.field("offset", offset);
}

void moveFundo::start() {
  renderer = gameObject().getComponent<astro::SpriteRenderer>();
  player = scene().findWithTag(tags::kPlayer);
}

void moveFundo::update() {
  // Without an astronaut, or with a zero divisor, the last offset stays in force.
  if (astro::GameObject* p = player.get(); p && velocidade != 0.0f) {
    auto* corpo = p->getComponent<astro::Rigidbody2D>();
    float x = corpo ? corpo->position().x : p->transform().position().x;
    // At x = 12 with velocidade 4, the offset is 3.
    offset = x / velocidade;
  }
  if (renderer) renderer->material().setTextureOffset("_MainTex", {offset, 0.0f});
}
