// Making level objects from map objects: where each stands, its zone's size, its turn state,
// the spitter's shot period.
#include "objects/classesDosObjetos.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "common/lugares.h"
#include "common/tags.h"
#include "objects/classesDoCenario.h"
#include "objects/salaSecreta.h"
#include "objects/sliderJointControll.h"
#include "objects/spawnAtackMonstro.h"
#include "objects/templatesObjetos.h"
#include "platform/content/LevelLoader.h"
#include "platform/physics/Colliders.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Tilemap.h"
#include "platform/render/TilemapRenderer.h"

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

// Plants, platforms and secret rooms -------------------------------------------------------------

// A number property that must be at least `minimo`; nullopt (with erro) otherwise.
std::optional<float> noMinimo(float valor, const std::string& onde, const char* nome, float minimo, std::string& erro) {
  if (!std::isfinite(valor) || valor < minimo) {
    erro = fmt::format("{}: property \"{}\" must be a number of at least {}", onde, nome, minimo);
    return std::nullopt;
  }
  return valor;
}

// A secret room's cover draws over the objects (5 to 20) and the astronaut, hiding what is inside.
constexpr int kOrdemCoberturaSala = 30;

// The point marks the floor under the plant.
astro::GameObject* criaPlantaComEstrelasDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, erro);
  if (!z) return nullptr;
  return &o.scene.instantiate(templatePlantaComEstrelas(*z),
                              {o.position + glm::vec2(0.0f, kAlturaPlantaComEstrelas), 0.0f});
}

// The point marks the floor under the plant.
astro::GameObject* criaPulaPlantaDoMapa(astro::LevelObject& o, std::string&) {
  return &o.scene.instantiate(templatePulaPlanta(), {o.position + glm::vec2(0.0f, kAlturaPulaPlanta), 0.0f});
}

// The point marks the middle of the shuttle's top where it starts.
astro::GameObject* criaPlataformaHorizontalDoMapa(astro::LevelObject& o, std::string& erro) {
  if (!noMinimo(o.number("velocidade"), o.where, "velocidade", 0.0f, erro)) return nullptr;
  return &o.scene.instantiate(templatePlataformaHorizontal(), {o.position - glm::vec2(0.0f, kTopoPlataforma), 0.0f});
}

// The point marks the middle of the platform's top where it starts.
astro::GameObject* criaSliderJointDoMapa(astro::LevelObject& o, std::string& erro) {
  ConfiguracaoSlider c;
  c.angulo = o.number("angulo");
  c.limiteInferior = o.number("limiteInferior");
  c.limiteSuperior = o.number("limiteSuperior");
  c.motorLigado = o.flag("motorLigado");
  auto escala = noMinimo(o.number("escalaGravidade"), o.where, "escalaGravidade", 0.0f, erro);
  auto massa = escala ? medida(o, "massa", erro) : std::nullopt;
  if (!massa) return nullptr;
  if (c.limiteInferior > c.limiteSuperior) {
    erro = o.where + ": property \"limiteInferior\" must not be above \"limiteSuperior\"";
    return nullptr;
  }
  c.escalaGravidade = *escala;
  c.massa = *massa;
  const float topo = c.desaba() ? kTopoPlataformaDesaba : kTopoPlataforma;
  astro::GameObject& feito = o.scene.instantiate(templateSliderJoint(c), {o.position - glm::vec2(0.0f, topo), 0.0f});
  // On the mothership a collapsing ledge is one of its deck plates.
  const auto* mundo = astro::tiled::findProperty(o.map.properties, "mundo");
  const Lugar* lugar = mundo && mundo->value.is_string() ? lugarDoMundo(mundo->value.get<std::string>()) : nullptr;
  if (c.desaba() && lugar && lugar->mundo == "nave") {
    if (auto* r = feito.getComponent<astro::SpriteRenderer>())
      r->setSprite("sprites/objetos", "plataforma/desaba_nave");
    if (auto* controle = feito.getComponent<sliderJointControll>()) {
      controle->aposToque = astro::Sprite::find("sprites/objetos", "plataforma/desaba_naveRachada");
    }
  }
  return &feito;
}

std::vector<astro::LevelProperty> propriedadesDoSlider() {
  const ConfiguracaoSlider c;
  return {astro::ownProperty("angulo", c.angulo),
          astro::ownProperty("limiteInferior", c.limiteInferior),
          astro::ownProperty("limiteSuperior", c.limiteSuperior),
          astro::ownProperty("motorLigado", c.motorLigado),
          astro::ownProperty("massa", c.massa),
          astro::ownProperty("escalaGravidade", c.escalaGravidade)};
}

const std::vector<std::string> kPropriedadesDaSala = {"gatilhoX", "gatilhoY", "gatilhoLargura", "gatilhoAltura"};

// The trigger's corner and size have no fallback of their own: all four are given, or none.
std::vector<astro::LevelProperty> propriedadesDaSala() {
  std::vector<astro::LevelProperty> p;
  for (const auto& nome : kPropriedadesDaSala) p.push_back(astro::ownProperty(nome, 0.0f));
  return p;
}

// The room's trigger rectangle in world units: the layer's properties, or else the tiles' bounds.
std::optional<astro::Bounds> gatilhoDaSala(astro::LevelLayer& l, const astro::Tilemap& cobertura, std::string& erro) {
  const auto& props = l.layer.properties;
  int dados = 0;
  for (const auto& nome : kPropriedadesDaSala) dados += astro::tiled::findProperty(props, nome) ? 1 : 0;
  if (dados == 0) {
    std::optional<astro::Bounds> caixa;
    for (int y = 0; y < cobertura.rows(); ++y) {
      for (int x = 0; x < cobertura.columns(); ++x) {
        if (!cobertura.hasTile(x, y)) continue;
        astro::Bounds celula = cobertura.cellBounds(x, y);
        if (!caixa) caixa = celula;
        caixa->encapsulate(celula.min);
        caixa->encapsulate(celula.max);
      }
    }
    return caixa;
  }
  if (dados != 4) {
    erro = l.where + ": a secret room's trigger takes all four of gatilhoX, gatilhoY, gatilhoLargura, gatilhoAltura";
    return std::nullopt;
  }
  const float x = l.number("gatilhoX");
  const float y = l.number("gatilhoY");
  auto largura = noMinimo(l.number("gatilhoLargura"), l.where, "gatilhoLargura", 0.01f, erro);
  auto altura = largura ? noMinimo(l.number("gatilhoAltura"), l.where, "gatilhoAltura", 0.01f, erro) : std::nullopt;
  if (!altura) return std::nullopt;
  return astro::Bounds{{x, y}, {x + *largura, y + *altura}};
}

// The covering layer of a secret room: drawn over the objects, tagged "salaSecreta", with the
// room's trigger area and the behaviour.
bool criaSalaSecretaDaCamada(astro::LevelLayer& l, std::string& erro) {
  const astro::LevelSchema& esquema = astro::LevelLoader::schema();
  const auto* solido = astro::tiled::findProperty(l.layer.properties, esquema.solidProperty);
  if (solido && solido->value.is_boolean() && solido->value.get<bool>()) {
    erro = l.where + ": a secret room's covering cannot be solid (the astronaut walks through it)";
    return false;
  }
  auto* cobertura = l.object.getComponent<astro::Tilemap>();
  if (!cobertura || cobertura->tileCount() == 0) {
    erro = l.where + ": a secret room's covering layer has no tiles";
    return false;
  }
  auto gatilho = gatilhoDaSala(l, *cobertura, erro);
  if (!gatilho) return false;
  if (!astro::tiled::findProperty(l.layer.properties, esquema.tagProperty)) l.object.tag = tags::kSalaSecreta;
  if (!astro::tiled::findProperty(l.layer.properties, esquema.orderProperty)) {
    if (auto* desenho = l.object.getComponent<astro::TilemapRenderer>()) desenho->sortingOrder = kOrdemCoberturaSala;
  }
  auto& area = l.object.addComponent<astro::BoxCollider2D>(gatilho->size());
  area.setOffset(gatilho->center() - glm::vec2(l.object.transform().position()));
  area.setTrigger(true);
  l.object.addComponent<salaSecreta>();
  return true;
}

// The point marks the flyer's centre.
astro::GameObject* criaInimigoSegueDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, erro);
  if (!z) return nullptr;
  return &criaInimigoSegue(o.scene, o.position, *z);
}

// The point marks the floor under the spitter. Its shot period has no default: the level
// must say it.
astro::GameObject* criaMonstroDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, erro);
  if (!z) return nullptr;
  if (!astro::tiled::findProperty(o.object.properties, "timeInterval")) {
    erro = o.where + ": property \"timeInterval\" is missing: the seconds between shots (float) must be set";
    return nullptr;
  }
  const float intervalo = o.number("timeInterval");
  if (!(intervalo >= spawnAtackMonstro::kMenorIntervalo)) {
    erro = fmt::format("{}: property \"timeInterval\" must be a number of seconds (float) of at least {}", o.where,
                       spawnAtackMonstro::kMenorIntervalo);
    return nullptr;
  }
  return &criaMonstro(o.scene, o.position, intervalo, *z);
}

}  // namespace

void registraClassesDosObjetos() {
  using astro::assetProperty;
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
       {assetProperty("frame", ""), assetProperty("atlas", "sprites/objetos"), ownProperty("ordem", 5)}});
  astro::LevelLoader::registerClass(
      {"luz",
       criaLuz,
       {astro::ownColorProperty("cor", "#ffffe2b0"), ownProperty("raio", 3.0f), ownProperty("intensidade", 1.0f)}});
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
  astro::LevelLoader::registerClass(
      {"plantaComEstrelas", criaPlantaComEstrelasDoMapa,
       com(propriedadesDaZona(kZonaPlantaComEstrelas), {fieldProperty("isActive", false)})});
  astro::LevelLoader::registerClass({"pulaPlanta", criaPulaPlantaDoMapa, {}});
  astro::LevelLoader::registerClass({"movePlataformaHorizontal",
                                     criaPlataformaHorizontalDoMapa,
                                     {fieldProperty("velocidade", 3.0f), fieldProperty("isRight", true)}});
  astro::LevelLoader::registerClass({"sliderJointControll", criaSliderJointDoMapa, propriedadesDoSlider()});
  astro::LevelLoader::registerLayerClass({"salaSecreta", criaSalaSecretaDaCamada, propriedadesDaSala()});
  astro::LevelLoader::registerClass(
      {"inimigoSegue", criaInimigoSegueDoMapa,
       com(propriedadesDaZona(kZonaInimigoSegue),
           {fieldProperty("vida", 20.0f), fieldProperty("speed", 2.0f), fieldProperty("isActive", false)})});
  // timeInterval has no fallback: the factory refuses a spitter whose map leaves it out (2.5 is
  // what Tiled shows for a new one).
  astro::LevelLoader::registerClass(
      {"spawnAtackMonstro", criaMonstroDoMapa,
       com(propriedadesDaZona(kZonaMonstro), {ownProperty("timeInterval", 2.5f), fieldProperty("vida", 40.0f),
                                              fieldProperty("isActive", false), fieldProperty("isRight", false)})});
}
