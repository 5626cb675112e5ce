// The map classes that are not level objects of their own.
#include "objects/classesDoCenario.h"

#include <fmt/format.h>

#include "common/tags.h"
#include "platform/content/LevelLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/templatesPlayer.h"

namespace {
constexpr float kMaiorRaioDaLuz = 64.0f;        // world units: a light over a whole room at most
constexpr float kMaiorIntensidadeDaLuz = 4.0f;  // a light adds up to 4 times the colour (capped at 2)
constexpr int kOrdemDaParede = -20;             // pictures at this order or lower hang on the back walls
constexpr float kValorNaParede = 0.6f;
}  // namespace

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
  // On the back walls a picture is scenery far behind the path: drawn at 60 % of its value, so
  // a glowing landmark there never reads as something in the astronaut's way.
  if (r.sortingOrder <= kOrdemDaParede) r.color = astro::Color{kValorNaParede, kValorNaParede, kValorNaParede, 1.0f};
  return &enfeite;
}

// A lamp, a lava glow, a crystal's light: a point light and nothing else. It lights the world
// under it (tiles, sprites, the backdrop), full up to a third of its reach and fading to none at
// "raio".
astro::GameObject* criaLuz(astro::LevelObject& o, std::string& erro) {
  const float raio = o.number("raio");
  const float intensidade = o.number("intensidade");
  if (!(raio > 0.0f) || raio > kMaiorRaioDaLuz) {
    erro =
        fmt::format("{}: property \"raio\" must be a number of units above 0 and at most {}", o.where, kMaiorRaioDaLuz);
    return nullptr;
  }
  if (!(intensidade >= 0.0f) || intensidade > kMaiorIntensidadeDaLuz) {
    erro = fmt::format("{}: property \"intensidade\" must be a number from 0 to {}", o.where, kMaiorIntensidadeDaLuz);
    return nullptr;
  }
  astro::Color cor;
  astro::parseTiledColor(o.text("cor"), cor);  // checked at load
  astro::GameObject& objeto = o.scene.createObject("luz");
  objeto.transform().setPosition({o.position, 0.0f});
  auto& luz = objeto.addComponent<astro::Light2D>();
  luz.type = astro::Light2D::Type::Point;
  luz.color = astro::Color{cor.r, cor.g, cor.b, 1.0f};
  luz.radius = raio;
  luz.innerRadius = raio / 3.0f;
  luz.intensity = intensidade;
  return &objeto;
}
