// The map classes that are not level objects of their own.
#include "objects/classesDoCenario.h"

#include <fmt/format.h>

#include <optional>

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
  const auto* tag = astro::tiled::findProperty(o.object.properties, "tag");
  if (tag && !tag->value.is_string()) {
    erro = o.where + ": property \"tag\" must be text";
    return nullptr;
  }
  if (o.size.x <= 0.0f || o.size.y <= 0.0f) {
    erro = o.where + ": a bloco is a rectangle; draw it with the rectangle tool";
    return nullptr;
  }
  astro::GameObject& bloco = o.scene.createObject("bloco");
  bloco.tag = tag ? tag->value.get<std::string>() : tags::kChao;
  bloco.transform().setPosition({o.position, 0.0f});
  bloco.addComponent<astro::BoxCollider2D>(o.size);
  return &bloco;
}

// A picture placed in the level and nothing else: scenery, signs, a showcase of the game's art.
astro::GameObject* criaEnfeite(astro::LevelObject& o, std::string& erro) {
  auto texto = [&](const char* nome, const char* padrao) -> std::optional<std::string> {
    const auto* p = astro::tiled::findProperty(o.object.properties, nome);
    if (!p) return std::string(padrao);
    if (!p->value.is_string()) {
      erro = fmt::format("{}: property \"{}\" must be text", o.where, nome);
      return std::nullopt;
    }
    return p->value.get<std::string>();
  };
  auto atlas = texto("atlas", "sprites/objetos");
  auto frame = texto("frame", "");
  if (!atlas || !frame) return nullptr;
  const auto* ordem = astro::tiled::findProperty(o.object.properties, "ordem");
  if (ordem && !ordem->value.is_number_integer()) {
    erro = o.where + ": property \"ordem\" must be a whole number";
    return nullptr;
  }
  astro::Sprite sprite = astro::Sprite::find(*atlas, *frame);
  if (!sprite.drawable()) {
    erro = fmt::format("{}: atlas \"{}\" has no frame \"{}\"", o.where, *atlas, *frame);
    return nullptr;
  }
  astro::GameObject& enfeite = o.scene.createObject("enfeite");
  enfeite.transform().setPosition({o.position, 0.0f});
  auto& r = enfeite.addComponent<astro::SpriteRenderer>(sprite);
  r.sortingOrder = ordem ? ordem->value.get<int>() : 5;
  return &enfeite;
}
