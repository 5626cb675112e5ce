// The level selector: pages of level icons built from the saved progress when the scene starts,
// unlocked levels as buttons with their number and share of stars, locked ones as a lock. On a
// fresh game (at most one record) it opens level 1 by itself. Escape and the back button return to
// the main menu. An unreadable progress file is moved aside and the player is told where it went.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"

namespace Kovani {
class I18n;
}
namespace astro {
class Text;
}
class ListaProgresso;

class LevelSelector : public astro::Behaviour {
 public:
  /// Levels in the game; the level manager reads it too.
  static constexpr int numberOfLevels = 14;

  LevelSelector();

  astro::GameObject* transition = nullptr;
  /// The page holder inside thisCanvas: one page's size; the pages become its children.
  astro::GameObject* levelHolder = nullptr;
  /// The icon templates; the unlocked one's rectangle gives the grid's cell size.
  astro::Prefab btnDesbloqueado;
  astro::Prefab btnBloqueado;
  astro::GameObject* thisCanvas = nullptr;
  /// Gaps between icons, in thisCanvas's units.
  glm::vec2 iconSpacing{0.0f};
  /// Room kept clear at a page's left and right edges, in thisCanvas's units: icons never run
  /// edge to edge across the window.
  float margemDaPagina = 0.0f;
  /// The title; its text in the scene is the key it is translated from.
  astro::Text* titulo = nullptr;
  /// The notice shown when the progress file could not be read, its text, and its button.
  astro::GameObject* panelProgressoIlegivel = nullptr;
  astro::Text* tProgressoIlegivel = nullptr;

  void start() override;
  /// Escape returns to the main menu.
  void update() override;

  void abreFase(int currentLevelCount);
  void voltar();
  astro::Sequence carregaCena(std::string cena);
  void traduzInterface();
  void LoadPanels(int numberOfPanels);
  void SetUpGrid(astro::GameObject& panel);
  void LoadIcons(int numberOfIcons, astro::GameObject& parentObject);
  /// The notice's button: hides it and goes on as on a fresh game.
  void fechaAvisoProgresso();

  int iconesPorPagina() const { return amountPerPage; }
  const std::shared_ptr<const ListaProgresso>& fases() const { return fasesSalvas; }

 private:
  /// Reads the records; an unreadable file is moved aside, the notice shown, and the game goes
  /// on with no file. Returns whether the notice is up.
  bool leFases();
  void avisaProgressoIlegivel(const std::string& texto);

  astro::Rect panelDimensions;
  astro::Rect iconDimensions;
  int amountPerPage = 0;
  int currentLevelCount = 0;
  std::shared_ptr<const ListaProgresso> fasesSalvas;
  Kovani::I18n* i18n = nullptr;
  bool aguardaAviso = false;
};
