// The "salasSecretas" and "plataformas" sections of the state file.
#include "objects/estadoDosObjetos.h"

#include "objects/movePlataformaHorizontal.h"
#include "objects/salaSecreta.h"
#include "objects/sliderJointControll.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/physics/SliderJoint2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/Tilemap.h"
#include "platform/render/TilemapRenderer.h"

// Adds two sections to the state file, each built by a callback that reads the scene of the engine
// it is handed, so the values are those of the moment the section is asked for. A section with
// nothing to tell returns nullopt instead of an empty list. The static flag is set before the
// sections are added, so a repeated call returns early and adds nothing twice.
void registraEstadoDosObjetos() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  // Each room by its layer's name: open or not, and how its cover and the light stand.
  astro::App::addStateSection("salasSecretas", [](astro::Engine& engine) -> std::optional<nlohmann::json> {
    auto salas = engine.scene().findObjectsOfType<salaSecreta>();
    if (salas.empty()) return std::nullopt;
    nlohmann::json out = nlohmann::json::object();
    // Entries are keyed by object name, so two rooms with the same name share one entry and the
    // later one wins.
    for (salaSecreta* sala : salas) {
      auto* cobertura = sala->gameObject().getComponent<astro::Tilemap>();
      auto* desenho = sala->gameObject().getComponent<astro::TilemapRenderer>();
      astro::Light2D* luz = sala->globalLight.get();
      out[sala->gameObject().name] = {{"revelada", sala->revelada()},
                                      {"coberturaVisivel", desenho && desenho->enabled()},
                                      {"alpha", cobertura ? cobertura->color().a : 0.0f},
                                      {"luzGlobal", luz ? luz->intensity : 1.0f}};
    }
    return out;
  });
  // Every shuttle and sliding platform in scene order, with its place and its motor's force.
  astro::App::addStateSection("plataformas", [](astro::Engine& engine) -> std::optional<nlohmann::json> {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& o : engine.scene().objects()) {
      if (!o->activeInHierarchy()) continue;
      glm::vec2 p = o->transform().position2D();
      // The shuttle test comes first, so an object with both components is listed once, without
      // the slider's fields.
      if (o->getComponent<movePlataformaHorizontal>()) {
        out.push_back({{"name", o->name}, {"x", p.x}, {"y", p.y}});
      } else if (auto* slider = o->getComponent<sliderJointControll>()) {
        auto* junta = o->getComponent<astro::SliderJoint2D>();
        out.push_back({{"name", o->name},
                       {"x", p.x},
                       {"y", p.y},
                       {"tocada", slider->tocada()},
                       {"forcaMotor", junta ? junta->maxMotorForce() : 0.0f}});
      }
    }
    if (out.empty()) return std::nullopt;
    return out;
  });
}
