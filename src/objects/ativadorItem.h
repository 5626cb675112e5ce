// An activation zone: a trigger area that knows whether the camera's collider (tag "MainCamera")
// is over it. Level objects poll its flag and sleep while it is false.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace astro {
class GameObject;
}

class ativadorItem : public astro::Behaviour {
 public:
  /// True while a collider tagged "MainCamera" is inside the zone. A flag, not a count: the
  /// first such collider to leave clears it.
  bool ATIVO = false;

  void onTriggerEnter(astro::Collider2D& other) override;
  void onTriggerExit(astro::Collider2D& other) override;

  /// The first zone on the object or its children (the object first, then its children, depth
  /// first). Without one, writes "ATIVADOR NÃO EXISTE " and why, at error level, and returns null.
  static ativadorItem* procura(astro::GameObject& objeto);
};
