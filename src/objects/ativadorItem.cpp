// The zone's flag follows the camera's collider in and out; the lookup its users share.
#include "objects/ativadorItem.h"

#include "common/tags.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider2D.h"

void ativadorItem::onTriggerEnter(astro::Collider2D& other) {
  if (other.gameObject().compareTag(tags::kMainCamera)) ATIVO = true;
}

void ativadorItem::onTriggerExit(astro::Collider2D& other) {
  if (other.gameObject().compareTag(tags::kMainCamera)) ATIVO = false;
}

ativadorItem* ativadorItem::procura(astro::GameObject& objeto) {
  // A zone already marked for removal is no zone: it would never wake its object again.
  for (ativadorItem* zona : objeto.getComponentsInChildren<ativadorItem>(true)) {
    if (!zona->gameObject().destroyed()) return zona;
  }
  astro::log::error("ATIVADOR NÃO EXISTE " + objeto.name + " has no activation zone");
  return nullptr;
}
