// The level scene: map, astronaut, camera, the shared display with its manager, the on-screen
// controls and the transition overlay.
#include "level/montaFase.h"

#include <fmt/format.h>

#include <optional>

#include "level/cenaManager.h"
#include "level/hudDaFase.h"
#include "level/musicManager.h"
#include "level/transitionManager.h"
#include "objects/classesDosObjetos.h"
#include "platform/content/TiledMap.h"
#include "platform/engine/GameObject.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/SpriteRenderer.h"
#include "player/fundoDaFase.h"
#include "player/templatesPlayer.h"
#include "screens/tutorialPrimeiraFase.h"

namespace {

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

}  // namespace

void registraClassesDaFase() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  using astro::fieldProperty;
  using astro::ownProperty;
  astro::LevelLoader::registerClass(
      {"astronauta",
       [](astro::LevelObject& o, std::string&) -> astro::GameObject* {
         return &o.scene.instantiate(templateAstronauta(), {o.position, 0.0f});
       },
       {fieldProperty("vidas", 3), fieldProperty("isRight", true), fieldProperty("velocidade", 5.5f),
        fieldProperty("forcaPuloNew", 12.0f), fieldProperty("estadoPulo", 2)},
       1,
       1});
  astro::LevelLoader::registerClass({"bloco", criaBloco, {ownProperty("tag", "chao")}});
  astro::LevelLoader::registerClass(
      {"enfeite",
       criaEnfeite,
       {ownProperty("frame", ""), ownProperty("atlas", "sprites/objetos"), ownProperty("ordem", 5)}});
  registraClassesDosObjetos();
}

bool nivelValido(const std::filesystem::path& mapa, std::string& erro) {
  auto map = astro::tiled::loadMap(mapa, erro);
  if (!map) return false;
  astro::LevelInfo info;
  if (!astro::LevelLoader::readInfo(*map, info, erro)) return false;
  if (info.hasNivel && (info.nivel < 1 || info.nivel > kUltimaFase)) {
    erro = fmt::format("{}: map property \"nivel\" is {}; levels are numbered 1 to {} (leave it out for a test map)",
                       mapa.string(), info.nivel, kUltimaFase);
    return false;
  }
  return true;
}

bool montaFase(astro::Scene& scene, const std::filesystem::path& mapa, std::string& erro) {
  registraClassesDaFase();
  // Refused before anything is made: a record is only ever written for levels 1 to 14.
  if (!nivelValido(mapa, erro)) return false;
  garanteMusicManager(scene);
  configuraCamadas(scene);
  astro::LevelInfo info;
  if (!astro::LevelLoader::build(scene, mapa, info, erro)) return false;
  astro::GameObject* astronauta = scene.findWithTag("Player");
  astro::GameObject& camera = criaCameraDaFase(scene, astronauta, info.cameraSize);
  camera.getComponent<astro::CameraRig>()->limits = astro::Bounds{{0.0f, 0.0f}, info.size};
  criaFundoDaFase(scene, camera, info.mundo);
  camera.getComponent<astro::Camera>()->background = astro::Color{0.03f, 0.04f, 0.10f, 1.0f};
  cenaManager& manager = criaHudDaFase(scene);
  manager.nivel = info.nivel;
  astro::VirtualControls::create(scene);
  manager.transition = criaTransicao(scene).handle();
  if (info.nivel == 1) adicionaTutorial(scene);
  return true;
}

std::string nomeDaCena(const std::filesystem::path& mapa) {
  std::string erro;
  if (auto map = astro::tiled::loadMap(mapa, erro)) {
    const auto* nivel = astro::tiled::findProperty(map->properties, "nivel");
    if (nivel && nivel->value.is_number_integer() && nivel->value.get<int>() > 0) {
      return fmt::format("Fase_{}", nivel->value.get<int>());
    }
  }
  return mapa.stem().string();
}
