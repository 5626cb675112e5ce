// The level maps' schema: which properties a map and its layers carry, and what values they take.
#include "scenes/esquemaDoMapa.h"

#include <fmt/format.h>

#include <cmath>

#include "common/lugares.h"
#include "common/tags.h"
#include "platform/content/LevelLoader.h"
#include "platform/content/OutsideFile.h"

namespace {
constexpr double kMenorCamera = 0.5, kMaiorCamera = 100.0;  // world units
}  // namespace

void registraEsquemaDoMapa() {
  astro::LevelSchema s;
  s.mapProperties = {
      {esquema::kNivel, [](const astro::tiled::Property& p) { return p.value.is_number_integer(); }},
      // Half the visible height in units: the screenshot and the camera's collider follow it, so
      // a camera a hair wide would ask for a screenshot of terabytes.
      {esquema::kCameraSize,
       [](const astro::tiled::Property& p) { return astro::numberWithin(p.value, kMenorCamera, kMaiorCamera); },
       fmt::format("a number from {} to {}", kMenorCamera, kMaiorCamera)},
      {esquema::kMundo,
       [](const astro::tiled::Property& p) {
         return p.value.is_string() && lugarDoMundo(p.value.get<std::string>()) != nullptr;
       },
       fmt::format("the name of a place: {}", nomesDosLugares())},
      {esquema::kLuzGlobal,
       [](const astro::tiled::Property& p) {
         return p.value.is_number() && !p.value.is_boolean() && std::isfinite(p.value.get<float>()) &&
                p.value.get<float>() >= 0.0f;
       },
       "a number of 0 or more (1: as drawn)"},
  };
  s.solidProperty = esquema::kSolido;
  s.orderProperty = esquema::kOrdem;
  s.tagProperty = esquema::kTag;
  s.layerProperty = esquema::kCamada;
  s.groundTag = tags::kChao;
  astro::LevelLoader::setSchema(std::move(s));
}

InfoDaFase infoDaFase(const astro::LevelInfo& mapa) {
  InfoDaFase info;
  // The loader has checked each value's kind against the schema.
  if (const auto* p = astro::tiled::findProperty(mapa.properties, esquema::kNivel)) info.nivel = p->value.get<int>();
  if (const auto* p = astro::tiled::findProperty(mapa.properties, esquema::kCameraSize)) {
    info.cameraSize = p->value.get<float>();
  }
  if (const auto* p = astro::tiled::findProperty(mapa.properties, esquema::kMundo)) {
    info.mundo = p->value.get<std::string>();
  }
  if (const auto* p = astro::tiled::findProperty(mapa.properties, esquema::kLuzGlobal)) {
    info.luzGlobal = p->value.get<float>();
  }
  return info;
}
