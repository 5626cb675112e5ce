// The game's scenes by name: the levels from their maps (and, until the menus exist, a small
// demo scene). A level map can also be played directly (--level).
#include "level/Cenas.h"

#include <SDL.h>
#include <fmt/format.h>

#include <filesystem>

#include "level/estadoDaFase.h"
#include "level/montaFase.h"
#include "level/telaServicoJogos.h"
#include "platform/content/Assets.h"
#include "platform/engine/App.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/estadoDoPlayer.h"

namespace {

constexpr int kNumeroDeFases = 14;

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
    transform().setPosition(p);
  }

 private:
  int ticks_ = 0;
  float direcao_ = 1;
};

astro::Engine::SceneBuilder construtorDeFase(std::filesystem::path mapa) {
  return [mapa](astro::Scene& scene) {
    std::string erro;
    if (!montaFase(scene, mapa, erro)) astro::log::error("FASE NÃO CARREGADA " + erro);
  };
}

}  // namespace

void registraCenas(astro::Engine& engine) {
  static bool secoes = false;
  if (!secoes) {
    secoes = true;
    registraEstadoDoPlayer();
    registraEstadoDaFase();
    registraTelasServicoJogos();
    astro::App::setLevelLoader([](astro::Engine& e, const std::string& arquivo) {
      std::filesystem::path mapa(arquivo);
      std::string erro;
      // Checked before the scene is replaced, so a broken map is reported and nothing runs.
      bool ok = true;
      e.loadSceneNow(nomeDaCena(mapa), [&](astro::Scene& scene) { ok = montaFase(scene, mapa, erro); });
      if (!ok) astro::log::error("FASE NÃO CARREGADA " + erro);
      return ok;
    });
  }
  for (int n = 1; n <= kNumeroDeFases; ++n) {
    std::filesystem::path mapa = astro::levelPath(fmt::format("Fase_{}.tmj", n));
    std::error_code ec;
    if (std::filesystem::exists(mapa, ec)) engine.registerScene(fmt::format("Fase_{}", n), construtorDeFase(mapa));
  }
  engine.registerScene("Demo", [](astro::Scene& scene) {
    for (int i = 0; i < 3; ++i) {
      auto& o = scene.createObject("quadrado" + std::to_string(i));
      o.transform().setPosition({-6.0f + 4.0f * static_cast<float>(i), -2.0f + 2.0f * static_cast<float>(i), 0});
      o.addComponent<demoQuadrado>();
    }
  });
}
