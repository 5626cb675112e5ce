// The level maps' schema: which properties a map and its layers carry, and what values they take.
#include "scenes/esquemaDoMapa.h"

#include <cmath>

#include "common/tags.h"
#include "platform/content/LevelLoader.h"

void registraEsquemaDoMapa() {
  astro::LevelSchema s;
  s.mapProperties = {
      {esquema::kNivel, [](const astro::tiled::Property& p) { return p.value.is_number_integer(); }},
      {esquema::kCameraSize,
       [](const astro::tiled::Property& p) {
         return p.value.is_number() && !p.value.is_boolean() && p.value.get<float>() > 0.0f;
       }},
      {esquema::kMundo, [](const astro::tiled::Property& p) { return p.value.is_string(); }},
      {esquema::kLuzGlobal,
       [](const astro::tiled::Property& p) {
         return p.value.is_number() && !p.value.is_boolean() && std::isfinite(p.value.get<float>()) &&
                p.value.get<float>() >= 0.0f;
       }},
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
