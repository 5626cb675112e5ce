// Making level objects from map objects: where each stands, its zone's size, its turn state.
#include "objects/classesDosObjetos.h"

#include <fmt/format.h>

#include <optional>

#include "common/tags.h"
#include "objects/classesDoCenario.h"
#include "objects/templatesObjetos.h"
#include "platform/content/LevelLoader.h"

namespace {

// A size property of the map object: the map's value, or the class's fallback, above zero.
std::optional<float> medida(astro::LevelObject& o, const char* nome, std::string& erro) {
  float valor = o.number(nome);
  if (valor <= 0.0f) {
    erro = fmt::format("{}: property \"{}\" must be a number above 0 (world units)", o.where, nome);
    return std::nullopt;
  }
  return valor;
}

std::optional<glm::vec2> zona(astro::LevelObject& o, std::string& erro) {
  auto largura = medida(o, "zonaLargura", erro);
  if (!largura) return std::nullopt;
  auto altura = medida(o, "zonaAltura", erro);
  if (!altura) return std::nullopt;
  return glm::vec2(*largura, *altura);
}

// The activation zone's size, centred on the object.
std::vector<astro::LevelProperty> propriedadesDaZona(glm::vec2 padrao) {
  return {astro::ownProperty("zonaLargura", padrao.x), astro::ownProperty("zonaAltura", padrao.y)};
}

astro::GameObject* criaEstrelaDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, erro);
  if (!z) return nullptr;
  return &o.scene.instantiate(templateEstrela(*z), {o.position, 0.0f});
}

astro::GameObject* criaCapaceteDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, erro);
  if (!z) return nullptr;
  return &o.scene.instantiate(templateCapacete(*z), {o.position, 0.0f});
}

// The point marks the floor under the portal.
astro::GameObject* criaPortalDoMapa(astro::LevelObject& o, std::string&) {
  return &o.scene.instantiate(templatePortal(), {o.position + glm::vec2(0.0f, kAlturaPortal), 0.0f});
}

// The point marks the floor under the monster's feet.
astro::GameObject* criaInimigo1DoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, erro);
  if (!z) return nullptr;
  return &criaInimigo1(o.scene, o.position, *z, o.flag("isRight"));
}

}  // namespace

void registraClassesDosObjetos() {
  using astro::fieldProperty;
  using astro::ownProperty;
  auto com = [](std::vector<astro::LevelProperty> a, const std::vector<astro::LevelProperty>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  astro::LevelLoader::registerClass(
      {"astronauta",
       criaAstronautaDoMapa,
       {fieldProperty("vidas", 3), fieldProperty("isRight", true), fieldProperty("velocidade", 5.5f),
        fieldProperty("forcaPuloNew", 12.0f), fieldProperty("estadoPulo", 2)},
       1,
       1});
  astro::LevelLoader::registerClass({"bloco", criaBloco, {ownProperty("tag", tags::kChao)}});
  astro::LevelLoader::registerClass(
      {"enfeite",
       criaEnfeite,
       {ownProperty("frame", ""), ownProperty("atlas", "sprites/objetos"), ownProperty("ordem", 5)}});
  astro::LevelLoader::registerClass(
      {"estrela", criaEstrelaDoMapa, com(propriedadesDaZona(kZonaEstrela), {fieldProperty("isActive", false)})});
  astro::LevelLoader::registerClass(
      {"capacete", criaCapaceteDoMapa, com(propriedadesDaZona(kZonaCapacete), {fieldProperty("isActive", false)})});
  astro::LevelLoader::registerClass({"portal", criaPortalDoMapa, {}});
  // isRight is read by the factory: the turn state sets the monster's rotation as it is made.
  astro::LevelLoader::registerClass(
      {"inimigo1", criaInimigo1DoMapa,
       com(propriedadesDaZona(kZonaInimigo1),
           {ownProperty("isRight", false), fieldProperty("vida", 10.0f), fieldProperty("velocidade", 2.0f),
            fieldProperty("distancia", 0.41f), fieldProperty("isActive", false), fieldProperty("isSubsolo", false)})});
}
