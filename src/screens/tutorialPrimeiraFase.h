// The tutorial over the first level: a panel with one of four texts at a time, moved on by its
// button and hidden after the last. The level goes on behind it; nothing is paused.
#pragma once

#include <array>

#include "platform/engine/Behaviour.h"

namespace Kovani {
class I18n;
}
namespace astro {
class Scene;
class Text;
}  // namespace astro

class tutorialPrimeiraFase : public astro::Behaviour {
 public:
  tutorialPrimeiraFase();

  astro::Text* textoTutorial = nullptr;
  astro::GameObject* pTutorial = nullptr;

  /// Shows the first text.
  void start() override;
  /// The panel's button: the next text, or, after the last one, hides the panel.
  void nextTutorial();

  int atual() const { return tutorialAtual; }

 private:
  void mostraTexto();

  Kovani::I18n* i18n = nullptr;
  std::array<const char*, 4> textos;
  int tutorialAtual = 0;
};

/// Puts the tutorial panel "pTutorial" over a level (the first one): its text "textoTutorial"
/// and its button "nextTutorial", on a canvas of its own above the level's display. The panel
/// is shown from the level's start.
tutorialPrimeiraFase& adicionaTutorial(astro::Scene& scene);
