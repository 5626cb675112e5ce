// The map classes that are not level objects of their own.
#include "objects/classesDoCenario.h"

#include <fmt/format.h>

#include "common/tags.h"
#include "platform/content/LevelLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/SpriteRenderer.h"
#include "player/templatesPlayer.h"

astro::GameObject* criaAstronautaDoMapa(astro::LevelObject& o, std::string&) {
  return &o.scene.instantiate(templateAstronauta(), {o.position, 0.0f});
}

// A plain solid block with a tag: walls, test dummies ("inimigo", "balaInimigo") and static
// platforms ("plataforma"), sized by its rectangle in the map.
astro::GameObject* criaBloco(astro::LevelObject& o, std::string& erro) {
  if (o.size.x <= 0.0f || o.size.y <= 0.0f) {
    erro = o.where + ": a bloco is a rectangle; draw it with the rectangle tool";
    return nullptr;
  }
  astro::GameObject& bloco = o.scene.createObject("bloco");
  bloco.tag = o.text("tag");
  bloco.transform().setPosition({o.position, 0.0f});
  bloco.addComponent<astro::BoxCollider2D>(o.size);
  return &bloco;
}

// A picture placed in the level and nothing else: scenery, signs, a showcase of the game's art.
astro::GameObject* criaEnfeite(astro::LevelObject& o, std::string& erro) {
  const std::string atlas = o.text("atlas");
  const std::string frame = o.text("frame");
  astro::Sprite sprite = astro::Sprite::find(atlas, frame);
  if (!sprite.drawable()) {
    erro = fmt::format("{}: atlas \"{}\" has no frame \"{}\"", o.where, atlas, frame);
    return nullptr;
  }
  astro::GameObject& enfeite = o.scene.createObject("enfeite");
  enfeite.transform().setPosition({o.position, 0.0f});
  auto& r = enfeite.addComponent<astro::SpriteRenderer>(sprite);
  r.sortingOrder = o.integer("ordem");
  return &enfeite;
}
