// The game's scenes by name. Until the menus and levels exist, a small demo scene stands in.
#include "level/Cenas.h"

#include <SDL.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// A square that drifts across the screen and logs each second: proof that the loop runs.
class demoQuadrado : public astro::Behaviour {
 public:
  void start() override {
    invokeRepeating("Tick", 1.0f, 1.0f, [this] { astro::log::info("DEMO TICK " + std::to_string(++ticks_)); });
  }
  void update() override {
    auto p = transform().position();
    p.x += 2.0f * deltaTime() * direcao_;
    if (p.x > 8 || p.x < -8) direcao_ = -direcao_;
    p.y += engine().input().getAxis("Horizontal") * deltaTime();
    transform().setPosition(p);
  }

 private:
  int ticks_ = 0;
  float direcao_ = 1;
};

// Draws every demo square as a filled rectangle (the real renderer replaces this).
class DemoDraw : public astro::SceneSystem {
 public:
  explicit DemoDraw(astro::Scene& s) : scene_(s) {}
  void render() override {
    SDL_Renderer* r = scene_.engine().renderer();
    glm::ivec2 size = scene_.engine().viewSize();
    float unit = size.y / 11.0f;
    SDL_SetRenderDrawColor(r, 240, 240, 255, 255);
    for (auto* q : scene_.findObjectsOfType<demoQuadrado>()) {
      auto p = q->transform().position();
      SDL_FRect rect{size.x / 2.0f + p.x * unit - unit / 2, size.y / 2.0f - p.y * unit - unit / 2, unit, unit};
      SDL_RenderFillRectF(r, &rect);
    }
  }

 private:
  astro::Scene& scene_;
};

}  // namespace

void registraCenas(astro::Engine& engine) {
  engine.registerScene("Demo", [](astro::Scene& scene) {
    scene.system<DemoDraw>();
    for (int i = 0; i < 3; ++i) {
      auto& o = scene.createObject("quadrado" + std::to_string(i));
      o.transform().setPosition({-6.0f + 4.0f * static_cast<float>(i), -2.0f + 2.0f * static_cast<float>(i), 0});
      o.addComponent<demoQuadrado>();
    }
  });
}
