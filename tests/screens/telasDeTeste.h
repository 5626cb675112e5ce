// A headless game with the real screens registered and the run's shared state put back to a fresh
// start (translator, progress store, device language, games service), plus the few steps the
// screen tests share: saving records, pressing by name, reading labels.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "i18n/I18n.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Pressable.h"
#include "platform/engine/Scene.h"
#include "platform/services/GamesService.h"
#include "platform/services/Settings.h"
#include "platform/services/System.h"
#include "platform/ui/Text.h"
#include "progress/SaveLoad.h"
#include "scenes/telas.h"
#include "support/GameFixture.h"

namespace telas::teste {

class TelaTest : public ::testing::Test {
 protected:
  TelaTest() {
    Kovani::I18n::reset();
    SaveLoad::Reinicia();
    astro::setDeviceLanguageOverride("en-US");
    astro::setOpenUrlsForReal(false);
    astro::LocalGamesService::setSignInOutcome("SUCCESS");
    astro::LocalGamesService::setPresenter({});
    registraTelas(game.engine());
  }
  ~TelaTest() override {
    astro::setDeviceLanguageOverride("");
    astro::LocalGamesService::setSignInOutcome("SUCCESS");
    astro::LocalGamesService::setPresenter({});
    astro::GamesService::setActive(nullptr);
    SaveLoad::Reinicia();
    Kovani::I18n::reset();
  }

  /// Loads a screen and runs its first two frames (the main menu shows its buttons from the
  /// second frame of a run).
  void abre(const std::string& cena) {
    game.engine().loadSceneNow(cena);
    game.stepFrames(2);
  }
  /// Writes a progress file of exactly these records, as the game would, then forgets them so a
  /// screen reads them from the file.
  /// A progress file holding these records only (a save keeps what the file held before).
  static void gravaFases(std::initializer_list<ProgressoFase> fases) {
    std::filesystem::remove(SaveLoad::Caminho());
    SaveLoad::Reinicia();
    for (const auto& f : fases) SaveLoad::SaveFase(f);
    SaveLoad::Reinicia();
  }
  std::filesystem::path arquivoDeFases() const { return game.dataDir() / "fases.gd"; }
  static std::string conteudo(const std::filesystem::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  /// A progress file cut off in the middle of its records.
  void gravaArquivoTruncado() {
    gravaFases({{1, 4, 3, 1}, {2, 3, 2, 1}});
    std::string bytes = conteudo(arquivoDeFases());
    std::ofstream(arquivoDeFases(), std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 30);
  }

  /// Presses the shown button or toggle with this name, as a player would; false when none could be.
  bool clica(const std::string& nome) {
    for (const auto& o : game.scene().objects()) {
      if (!o->activeInHierarchy() || o->name != nome) continue;
      for (const auto& c : o->components()) {
        if (auto* p = dynamic_cast<astro::Pressable*>(c.get()); p && p->pressByScript()) return true;
      }
    }
    return false;
  }
  astro::GameObject* objeto(const std::string& nome) { return game.scene().findByNameIncludingInactive(nome); }
  bool visivel(const std::string& nome) {
    astro::GameObject* o = objeto(nome);
    return o && o->activeInHierarchy();
  }
  std::string texto(const std::string& nome) {
    astro::GameObject* o = objeto(nome);
    auto* t = o ? o->getComponent<astro::Text>() : nullptr;
    return t ? t->text() : "<no label " + nome + ">";
  }
  static astro::Settings& ajustes() { return astro::Settings::instance(); }

  astro::test::TestGame game;
};

}  // namespace telas::teste
