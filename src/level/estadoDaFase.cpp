// The "level" section of the state file, from the scene's level manager.
#include "level/estadoDaFase.h"

#include <cmath>

#include "level/cenaManager.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "player/astronautaControle.h"

// Gives the App a callback that finds the level manager by its tag and turns its counters into
// JSON, so the values are read when the callback runs and not at registration.
void registraEstadoDaFase() {
  static bool feito = false;
  if (feito) return;
  feito = true;
  astro::App::addStateSection("level", [](astro::Engine& engine) -> std::optional<nlohmann::json> {
    astro::GameObject* objeto = engine.scene().findWithTag(cenaManager::kTag);
    cenaManager* m = objeto ? objeto->getComponent<cenaManager>() : nullptr;
    if (!m) return std::nullopt;
    // Without an astronaut the time scale decides. It is a float, so anything within a millionth
    // of zero counts as paused.
    const bool pausado = m->astronautaControle ? m->astronautaControle->pausado : std::fabs(engine.timeScale()) < 1e-6f;
    return nlohmann::json{{"nivel", m->nivel},
                          {"vidas", m->vidas},
                          {"estrelasNaFase", m->estrelasNaFase},
                          {"estrelasPegas", m->estrelasPegas},
                          {"pausado", pausado}};
  });
}
