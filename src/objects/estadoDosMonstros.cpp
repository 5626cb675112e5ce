// What the state file tells of the monsters: one entry per monster still in the level (a dead
// one stays for its last 2 s), and how many fireballs are in flight.
#include "objects/estadoDosMonstros.h"

#include <string>

#include "objects/inimigo1.h"
#include "objects/inimigoSegue.h"
#include "objects/moveBolaDeFogo.h"
#include "objects/spawnAtackMonstro.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"

namespace {
const char* classeDe(const inimigoBase& m) {
  if (dynamic_cast<const inimigoSegue*>(&m)) return "inimigoSegue";
  if (dynamic_cast<const spawnAtackMonstro*>(&m)) return "spawnAtackMonstro";
  if (dynamic_cast<const inimigo1*>(&m)) return "inimigo1";
  return "inimigo";
}
}  // namespace

void registraEstadoDosMonstros() {
  astro::App::addStateSection("inimigos", [](astro::Engine& engine) -> std::optional<nlohmann::json> {
    auto monstros = engine.scene().findObjectsOfType<inimigoBase>();
    auto bolas = engine.scene().findObjectsOfType<moveBolaDeFogo>();
    if (monstros.empty() && bolas.empty()) return std::nullopt;
    nlohmann::json lista = nlohmann::json::array();
    for (inimigoBase* m : monstros) {
      glm::vec2 p = m->transform().position2D();
      lista.push_back({{"classe", classeDe(*m)},
                       {"nome", m->gameObject().name},
                       {"x", p.x},
                       {"y", p.y},
                       {"vida", m->vida},
                       {"vivo", m->vivo},
                       {"isActive", m->isActive}});
    }
    return nlohmann::json{{"monstros", lista}, {"bolasDeFogo", bolas.size()}};
  });
}
