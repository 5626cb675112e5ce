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
#include "platform/render/Light2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/fundoDaFase.h"
#include "screens/tutorialPrimeiraFase.h"
#include "player/templatesPlayer.h"

namespace {

// A plain solid block with a tag: walls, test dummies ("inimigo", "balaInimigo") and static
// platforms ("plataforma"), sized by its rectangle in the map.
astro::GameObject* criaBloco(astro::LevelObject& o, std::string& erro) {
  // The tag may be absent, but one that is present must be text: reading a number as a string
  // further down would throw instead of giving the map's author a message.
  const auto* tag = astro::tiled::findProperty(o.object.properties, "tag");
  if (tag && !tag->value.is_string()) {
    erro = o.where + ": property \"tag\" must be text";
    return nullptr;
  }
  // A point object has no width or height, and the collider below takes its size straight from the
  // rectangle, so both sides must be above zero.
  if (o.size.x <= 0.0f || o.size.y <= 0.0f) {
    erro = o.where + ": a bloco is a rectangle; draw it with the rectangle tool";
    return nullptr;
  }
  astro::GameObject& bloco = o.scene.createObject("bloco");
  bloco.tag = tag ? tag->value.get<std::string>() : "chao";
  bloco.transform().setPosition({o.position, 0.0f});
  bloco.addComponent<astro::BoxCollider2D>(o.size);
  return &bloco;
}

// A picture placed in the level and nothing else: scenery, signs, a showcase of the game's art.
astro::GameObject* criaEnfeite(astro::LevelObject& o, std::string& erro) {
  // Tells two cases apart for the caller: an absent property gives the fallback, while one that is
  // not text gives nothing and sets erro.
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
  // Both properties have been read by now, so when both are wrong erro holds the message about
  // frame, the later of the two.
  if (!atlas || !frame) return nullptr;
  const auto* ordem = astro::tiled::findProperty(o.object.properties, "ordem");
  if (ordem && !ordem->value.is_number_integer()) {
    erro = o.where + ": property \"ordem\" must be a whole number";
    return nullptr;
  }
  // The lookup is tested at once, so a misspelt atlas or frame in the map stops the build with a
  // message instead of leaving an invisible picture in the level.
  astro::Sprite sprite = astro::Sprite::find(*atlas, *frame);
  if (!sprite.drawable()) {
    erro = fmt::format("{}: atlas \"{}\" has no frame \"{}\"", o.where, *atlas, *frame);
    return nullptr;
  }
  // The object is created only after every check has passed, so a rejected picture leaves nothing
  // half-made in the scene.
  astro::GameObject& enfeite = o.scene.createObject("enfeite");
  enfeite.transform().setPosition({o.position, 0.0f});
  auto& r = enfeite.addComponent<astro::SpriteRenderer>(sprite);
  r.sortingOrder = ordem ? ordem->value.get<int>() : 5;
  return &enfeite;
}

}  // namespace

void registraClassesDaFase() {
  static bool feito = false;
  // montaFase comes through here for every level it builds; the flag keeps the second and later
  // levels from registering the same classes again.
  if (feito) return;
  feito = true;
  astro::LevelLoader::registerClass({"astronauta",
                                     [](astro::LevelObject& o, std::string&) -> astro::GameObject* {
                                       return &o.scene.instantiate(templateAstronauta(), {o.position, 0.0f});
                                     },
                                     {},
                                     1,
                                     1});
  astro::LevelLoader::registerClass({"bloco", criaBloco, {"tag"}});
  astro::LevelLoader::registerClass({"enfeite", criaEnfeite, {"atlas", "frame", "ordem"}});
  registraClassesDosObjetos();
}

// The order matters. The classes are registered before build, which makes the map's objects
// through them, and the camera, background, light and display come after it because they use the
// finished scene or the values in info.
bool montaFase(astro::Scene& scene, const std::filesystem::path& mapa, std::string& erro) {
  registraClassesDaFase();
  garanteMusicManager(scene);
  configuraCamadas(scene);
  astro::LevelInfo info;
  // build fills info with the camera size, level size, world, light and level number that the
  // steps below read. On failure none of those steps runs, and erro is passed up as it stands.
  if (!astro::LevelLoader::build(scene, mapa, info, erro)) return false;
  // The map places the astronaut, so it can be looked up only after build. The camera is given the
  // result to follow.
  astro::GameObject* astronauta = scene.findWithTag("Player");
  astro::GameObject& camera = criaCameraDaFase(scene, astronauta, info.cameraSize);
  // The limits run from the map's lower left corner at the origin to its size: a level of 120 by
  // 20 units keeps the camera between (0, 0) and (120, 20).
  camera.getComponent<astro::CameraRig>()->limits = astro::Bounds{{0.0f, 0.0f}, info.size};
  criaFundoDaFase(scene, camera, info.mundo);
  // The level's global light, which a secret room dims while it is open.
  auto& luz = scene.createObject("globalLight").addComponent<astro::Light2D>();
  luz.type = astro::Light2D::Type::Global;
  luz.intensity = info.luzGlobal;
  camera.getComponent<astro::Camera>()->background = astro::Color{0.03f, 0.04f, 0.10f, 1.0f};
  cenaManager& manager = criaHudDaFase(scene);
  manager.nivel = info.nivel;
  astro::VirtualControls::create(scene);
  // The manager is made with the display, before the overlay exists, so the two are linked here.
  // The manager keeps a handle to the overlay rather than owning it.
  manager.transition = criaTransicao(scene).handle();
  if (info.nivel == 1) adicionaTutorial(scene);
  return true;
}

// Prefers the number inside the map to the file's name: a map with "nivel" 3 gives "Fase_3"
// whatever the file is called. A map that does not load, or whose number is missing, not whole or
// below 1, falls back to the stem, so teste.tmj gives "teste". The load error is dropped, since a
// name is returned either way.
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
