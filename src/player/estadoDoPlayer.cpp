// What the state file tells of the astronaut and the level camera.
#include "player/estadoDoPlayer.h"

#include "common/tags.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "player/astronautaControle.h"

// Registers two callbacks that each build a JSON section from the scene the engine holds when they
// are called. They capture nothing, so no object of an earlier scene is kept, and each gives no
// section when what it reports is absent.
void registraEstadoDoPlayer() {
  astro::App::addStateSection("player", [](astro::Engine& engine) -> std::optional<nlohmann::json> {
    astro::GameObject* player = engine.scene().findWithTag(tags::kPlayer);
    auto* astronauta = player ? player->getComponent<astronautaControle>() : nullptr;
    if (!astronauta) return std::nullopt;
    glm::vec2 p = player->transform().position2D();
    // The body is null until the astronaut's start has found it; the speed is then reported as
    // zero.
    glm::vec2 v = astronauta->corpo ? astronauta->corpo->velocity() : glm::vec2(0.0f);
    return nlohmann::json{{"x", p.x},
                          {"y", p.y},
                          {"vx", v.x},
                          {"vy", v.y},
                          {"vidas", astronauta->vidas},
                          {"estadoPulo", astronauta->estadoPulo},
                          {"passou", astronauta->passou},
                          {"danoTimeout", astronauta->danoTimeout},
                          {"isRight", astronauta->isRight}};
  });
  // This section does not depend on the astronaut: a scene without one still reports its main
  // camera.
  astro::App::addStateSection("camera", [](astro::Engine& engine) -> std::optional<nlohmann::json> {
    astro::Camera* camera = astro::Camera::main(engine.scene());
    if (!camera) return std::nullopt;
    glm::vec2 p = camera->transform().position2D();
    return nlohmann::json{{"x", p.x}, {"y", p.y}, {"size", camera->orthographicSize}};
  });
}
