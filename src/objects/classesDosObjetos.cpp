// Making level objects from map objects: where each stands, its zone's size, its turn state,
// the spitter's shot period.
#include "objects/classesDosObjetos.h"

#include <fmt/format.h>

#include <optional>

#include "objects/spawnAtackMonstro.h"
#include "objects/templatesObjetos.h"
#include "platform/content/LevelLoader.h"

namespace {

// A number property of the map object that must be above zero; its fallback when absent.
std::optional<float> medida(astro::LevelObject& o, const char* nome, float padrao, std::string& erro) {
  const auto* p = astro::tiled::findProperty(o.object.properties, nome);
  if (!p) return padrao;
  if (!p->value.is_number() || p->value.is_boolean() || p->value.get<float>() <= 0.0f) {
    erro = fmt::format("{}: property \"{}\" must be a number above 0 (world units)", o.where, nome);
    return std::nullopt;
  }
  return p->value.get<float>();
}

std::optional<glm::vec2> zona(astro::LevelObject& o, glm::vec2 padrao, std::string& erro) {
  auto largura = medida(o, "zonaLargura", padrao.x, erro);
  if (!largura) return std::nullopt;
  auto altura = medida(o, "zonaAltura", padrao.y, erro);
  if (!altura) return std::nullopt;
  return glm::vec2(*largura, *altura);
}

const std::vector<std::string> kPropriedadesDaZona = {"zonaLargura", "zonaAltura"};

astro::GameObject* criaEstrelaDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, kZonaEstrela, erro);
  if (!z) return nullptr;
  return &o.scene.instantiate(templateEstrela(*z), {o.position, 0.0f});
}

astro::GameObject* criaCapaceteDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, kZonaCapacete, erro);
  if (!z) return nullptr;
  return &o.scene.instantiate(templateCapacete(*z), {o.position, 0.0f});
}

// The point marks the floor under the portal.
astro::GameObject* criaPortalDoMapa(astro::LevelObject& o, std::string&) {
  return &o.scene.instantiate(templatePortal(), {o.position + glm::vec2(0.0f, kAlturaPortal), 0.0f});
}

// The point marks the floor under the monster's feet.
astro::GameObject* criaInimigo1DoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, kZonaInimigo1, erro);
  if (!z) return nullptr;
  bool isRight = false;
  if (const auto* p = astro::tiled::findProperty(o.object.properties, "isRight")) {
    if (!p->value.is_boolean()) {
      erro = o.where + ": property \"isRight\" must be true or false (bool)";
      return nullptr;
    }
    isRight = p->value.get<bool>();
  }
  return &criaInimigo1(o.scene, o.position, *z, isRight);
}

// The point marks the flyer's centre.
astro::GameObject* criaInimigoSegueDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, kZonaInimigoSegue, erro);
  if (!z) return nullptr;
  return &criaInimigoSegue(o.scene, o.position, *z);
}

// The point marks the floor under the spitter. Its shot period has no default: the level
// must say it.
astro::GameObject* criaMonstroDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, kZonaMonstro, erro);
  if (!z) return nullptr;
  const auto* p = astro::tiled::findProperty(o.object.properties, "timeInterval");
  if (!p) {
    erro = o.where + ": property \"timeInterval\" is missing: the seconds between shots (float) must be set";
    return nullptr;
  }
  if (!p->value.is_number() || p->value.is_boolean() ||
      !(p->value.get<float>() >= spawnAtackMonstro::kMenorIntervalo)) {
    erro = fmt::format("{}: property \"timeInterval\" must be a number of seconds (float) of at least {}", o.where,
                       spawnAtackMonstro::kMenorIntervalo);
    return nullptr;
  }
  return &criaMonstro(o.scene, o.position, p->value.get<float>(), *z);
}

}  // namespace

void registraClassesDosObjetos() {
  astro::LevelLoader::registerClass({"estrela", criaEstrelaDoMapa, kPropriedadesDaZona});
  astro::LevelLoader::registerClass({"capacete", criaCapaceteDoMapa, kPropriedadesDaZona});
  astro::LevelLoader::registerClass({"portal", criaPortalDoMapa, {}});
  astro::LevelLoader::registerClass({"inimigo1", criaInimigo1DoMapa, {"zonaLargura", "zonaAltura", "isRight"}});
  astro::LevelLoader::registerClass({"inimigoSegue", criaInimigoSegueDoMapa, kPropriedadesDaZona});
  astro::LevelLoader::registerClass(
      {"spawnAtackMonstro", criaMonstroDoMapa, {"zonaLargura", "zonaAltura", "timeInterval"}});
}
