// Making level objects from map objects: where each stands, its zone's size, its turn state.
#include "objects/classesDosObjetos.h"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "objects/salaSecreta.h"
#include "objects/templatesObjetos.h"
#include "platform/content/LevelLoader.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Tilemap.h"
#include "platform/render/TilemapRenderer.h"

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

// Plants, platforms and secret rooms -------------------------------------------------------------

// A number property, or its fallback when absent; nullopt (with erro) when it is not a finite
// number of at least `minimo`.
std::optional<float> numero(const std::vector<astro::tiled::Property>& props, const std::string& onde, const char* nome,
                            float padrao, float minimo, std::string& erro) {
  const auto* p = astro::tiled::findProperty(props, nome);
  if (!p) return padrao;
  if (!p->value.is_number() || p->value.is_boolean() || !std::isfinite(p->value.get<float>()) ||
      p->value.get<float>() < minimo) {
    erro = std::isfinite(minimo)
               ? fmt::format("{}: property \"{}\" must be a number of at least {}", onde, nome, minimo)
               : fmt::format("{}: property \"{}\" must be a number", onde, nome);
    return std::nullopt;
  }
  return p->value.get<float>();
}

constexpr float kQualquer = -INFINITY;
// A secret room's cover draws over the objects (5 to 20) and the astronaut, hiding what is inside.
constexpr int kOrdemCoberturaSala = 30;

// The point marks the floor under the plant.
astro::GameObject* criaPlantaComEstrelasDoMapa(astro::LevelObject& o, std::string& erro) {
  auto z = zona(o, kZonaPlantaComEstrelas, erro);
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
  if (!numero(o.object.properties, o.where, "velocidade", 3.0f, 0.0f, erro)) return nullptr;
  return &o.scene.instantiate(templatePlataformaHorizontal(), {o.position - glm::vec2(0.0f, kTopoPlataforma), 0.0f});
}

const std::vector<std::string> kPropriedadesDoSlider = {"angulo",      "limiteInferior", "limiteSuperior",
                                                        "motorLigado", "massa",          "escalaGravidade"};

// The point marks the middle of the platform's top where it starts.
astro::GameObject* criaSliderJointDoMapa(astro::LevelObject& o, std::string& erro) {
  const auto& props = o.object.properties;
  ConfiguracaoSlider c;
  auto angulo = numero(props, o.where, "angulo", c.angulo, kQualquer, erro);
  auto inferior = angulo ? numero(props, o.where, "limiteInferior", c.limiteInferior, kQualquer, erro) : std::nullopt;
  auto superior = inferior ? numero(props, o.where, "limiteSuperior", c.limiteSuperior, kQualquer, erro) : std::nullopt;
  auto escala = superior ? numero(props, o.where, "escalaGravidade", c.escalaGravidade, 0.0f, erro) : std::nullopt;
  auto massa = escala ? medida(o, "massa", c.massa, erro) : std::nullopt;
  if (!massa) return nullptr;
  if (*inferior > *superior) {
    erro = o.where + ": property \"limiteInferior\" must not be above \"limiteSuperior\"";
    return nullptr;
  }
  if (const auto* p = astro::tiled::findProperty(props, "motorLigado")) {
    if (!p->value.is_boolean()) {
      erro = o.where + ": property \"motorLigado\" must be true or false (bool)";
      return nullptr;
    }
    c.motorLigado = p->value.get<bool>();
  }
  c.angulo = *angulo;
  c.limiteInferior = *inferior;
  c.limiteSuperior = *superior;
  c.escalaGravidade = *escala;
  c.massa = *massa;
  const float topo = c.desaba() ? kTopoPlataformaDesaba : kTopoPlataforma;
  return &o.scene.instantiate(templateSliderJoint(c), {o.position - glm::vec2(0.0f, topo), 0.0f});
}

const std::vector<std::string> kPropriedadesDaSala = {"gatilhoX", "gatilhoY", "gatilhoLargura", "gatilhoAltura"};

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
  auto x = numero(props, l.where, "gatilhoX", 0.0f, kQualquer, erro);
  auto y = x ? numero(props, l.where, "gatilhoY", 0.0f, kQualquer, erro) : std::nullopt;
  auto largura = y ? numero(props, l.where, "gatilhoLargura", 0.0f, 0.01f, erro) : std::nullopt;
  auto altura = largura ? numero(props, l.where, "gatilhoAltura", 0.0f, 0.01f, erro) : std::nullopt;
  if (!altura) return std::nullopt;
  return astro::Bounds{{*x, *y}, {*x + *largura, *y + *altura}};
}

// The covering layer of a secret room: drawn over the objects, tagged "salaSecreta", with the
// room's trigger area and the behaviour.
bool criaSalaSecretaDaCamada(astro::LevelLayer& l, std::string& erro) {
  const auto* solido = astro::tiled::findProperty(l.layer.properties, "solido");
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
  if (!astro::tiled::findProperty(l.layer.properties, "tag")) l.object.tag = salaSecreta::kTag;
  if (!astro::tiled::findProperty(l.layer.properties, "ordem")) {
    if (auto* desenho = l.object.getComponent<astro::TilemapRenderer>()) desenho->sortingOrder = kOrdemCoberturaSala;
  }
  auto& area = l.object.addComponent<astro::BoxCollider2D>(gatilho->size());
  area.setOffset(gatilho->center() - glm::vec2(l.object.transform().position()));
  area.setTrigger(true);
  l.object.addComponent<salaSecreta>();
  return true;
}

}  // namespace

void registraClassesDosObjetos() {
  astro::LevelLoader::registerClass({"estrela", criaEstrelaDoMapa, kPropriedadesDaZona});
  astro::LevelLoader::registerClass({"capacete", criaCapaceteDoMapa, kPropriedadesDaZona});
  astro::LevelLoader::registerClass({"portal", criaPortalDoMapa, {}});
  astro::LevelLoader::registerClass({"inimigo1", criaInimigo1DoMapa, {"zonaLargura", "zonaAltura", "isRight"}});
  astro::LevelLoader::registerClass({"plantaComEstrelas", criaPlantaComEstrelasDoMapa, kPropriedadesDaZona});
  astro::LevelLoader::registerClass({"pulaPlanta", criaPulaPlantaDoMapa, {}});
  astro::LevelLoader::registerClass({"movePlataformaHorizontal", criaPlataformaHorizontalDoMapa, {}});
  astro::LevelLoader::registerClass({"sliderJointControll", criaSliderJointDoMapa, kPropriedadesDoSlider});
  astro::LevelLoader::registerLayerClass({"salaSecreta", criaSalaSecretaDaCamada, kPropriedadesDaSala});
}
