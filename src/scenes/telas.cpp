// Registering the screens and their state sections.
#include "scenes/telas.h"

#include "common/acessibilidade.h"
#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "screens/LevelSelector.h"
#include "screens/PageSwiper.h"
#include "screens/ajustesDosControles.h"
#include "screens/ajustesGuardados.h"

namespace {

// Every stored setting, as the settings file holds them.
std::optional<nlohmann::json> estadoDosAjustes(astro::Engine&) {
  return astro::Settings::instance().all();
}

// The selector's pages and, page by page, each icon's name and the texts it shows.
std::optional<nlohmann::json> estadoDoSeletor(astro::Engine& engine) {
  // Without a selector in the current scene, or before it has its holder, there is no section to
  // report, which nullopt says.
  auto* seletor = engine.scene().findObjectOfType<LevelSelector>();
  if (!seletor || !seletor->levelHolder) return std::nullopt;
  nlohmann::json estado = nlohmann::json::object();
  auto* swiper = seletor->levelHolder->getComponent<PageSwiper>();
  // A holder without a PageSwiper reports 0 for both page fields, and the icons are still listed.
  estado["pages"] = swiper ? swiper->totalPages : 0;
  estado["currentPage"] = swiper ? swiper->pagina() : 0;
  estado["iconsPerPage"] = seletor->iconesPorPagina();
  nlohmann::json icones = nlohmann::json::array();
  int pagina = 0;
  // The holder's direct children are the pages and their children the icons. The count rises
  // before each page's icons are read, so pages are numbered from 1, and an empty page still uses
  // up its number.
  for (astro::Transform* p : seletor->levelHolder->transform().children()) {
    ++pagina;
    for (astro::Transform* i : p->children()) {
      // An object marked destroyed can still hang under its page, so it is passed over to keep
      // icons on their way out of the list.
      if (i->gameObject().destroyed()) continue;
      nlohmann::json textos = nlohmann::json::array();
      for (astro::Text* t : i->gameObject().getComponentsInChildren<astro::Text>()) textos.push_back(t->text());
      icones.push_back({{"name", i->gameObject().name}, {"page", pagina}, {"texts", textos}});
    }
  }
  estado["icons"] = icones;
  return estado;
}

}  // namespace

// The state sections belong to App as a whole, so the static flag adds them once; the settings and
// scenes below are applied again on every call, for the engine passed in. Scenes are handed over
// as builder functions under their names, and nothing is built here.
void registraTelas(astro::Engine& engine) {
  static bool secoes = false;
  if (!secoes) {
    secoes = true;
    astro::App::addStateSection("settings", estadoDosAjustes);
    astro::App::addStateSection("selector", estadoDoSeletor);
  }
  ajustesGuardados::registraRegras();
  ajustesDosControles::aplicaTeclasGuardadas(engine.input());
  acessibilidade::aplica();
  engine.registerScene("MainMenu", montaMainMenu);
  engine.registerScene("Fases", montaFases);
  engine.registerScene("Thanks", montaThanks);
}
