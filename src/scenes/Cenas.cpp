// The game's scenes by name: the screens outside the levels and the levels from their maps. A
// level map can also be played directly (--level).
#include "scenes/Cenas.h"

#include <SDL.h>
#include <fmt/format.h>

#include <filesystem>

#include "common/controlesDoJogo.h"
#include "flow/telaServicoJogos.h"
#include "level/estadoDaFase.h"
#include "objects/estadoDosMonstros.h"
#include "objects/estadoDosObjetos.h"
#include "platform/content/Assets.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/estadoDoPlayer.h"
#include "scenes/montaFase.h"
#include "scenes/telas.h"
#include "screens/LevelSelector.h"

namespace {

astro::Engine::SceneBuilder construtorDeFase(std::filesystem::path mapa) {
  return [mapa](astro::Scene& scene) {
    std::string erro;
    if (!montaFase(scene, mapa, erro)) astro::log::error("FASE NÃO CARREGADA " + erro);
  };
}

}  // namespace

void registraCenas(astro::Engine& engine) {
  engine.input().setControls(controles::tabela());
  static bool secoes = false;
  if (!secoes) {
    secoes = true;
    registraEstadoDoPlayer();
    registraEstadoDaFase();
    registraEstadoDosObjetos();
    registraEstadoDosMonstros();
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
  for (int n = 1; n <= LevelSelector::numberOfLevels; ++n) {
    std::filesystem::path mapa = astro::levelPath(fmt::format("Fase_{}.tmj", n));
    std::error_code ec;
    if (std::filesystem::exists(mapa, ec)) {
      engine.registerScene(fmt::format("Fase_{}", n), construtorDeFase(mapa));
      engine.registerScenePreparer(fmt::format("Fase_{}", n), [mapa] { preparaFase(mapa); });
    } else {
      // A level of the game's list without its map: the selector shows it, it cannot be played.
      astro::log::error(fmt::format("FASE {} SEM MAPA {}", n, mapa.string()));
    }
  }
  registraTelas(engine);
}
