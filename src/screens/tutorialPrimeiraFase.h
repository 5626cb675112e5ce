// The tutorial over the first level: a compact banner under the display with one of four texts
// at a time, each beside the control it teaches. It moves on by its button (mouse, touch, Enter,
// the gamepad's A) or once the player has done what the text teaches, and hides after the last.
// It hides while any panel is open and comes back when the panel closes; it fades while the
// astronaut passes behind it. The level goes on behind it; nothing is paused.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace Kovani {
class I18n;
}
namespace astro {
class Graphic;
class Image;
class Scene;
class Text;
}  // namespace astro

class tutorialPrimeiraFase : public astro::Behaviour {
 public:
  /// Seconds of running that count as having walked.
  static constexpr float kTempoAndando = 1.0f;
  /// Jump presses that count as having jumped (the ground jump and the jet-pack one).
  static constexpr int kPulos = 2;
  /// Seconds the text stays after its action is done, so the player sees it was understood.
  static constexpr float kEsperaAposAcao = 0.8f;
  /// Seconds the last text is shown before the banner goes by itself.
  static constexpr float kTempoDoUltimo = 8.0f;

  tutorialPrimeiraFase();

  astro::Text* textoTutorial = nullptr;
  astro::GameObject* pTutorial = nullptr;
  /// The pictures of the controls each text teaches, one group per text (shown with its text).
  std::array<astro::GameObject*, 4> acoes{};

  /// Shows the first text and starts following the player's actions.
  void start() override;
  /// Counts what the player does, hides the banner while a panel is open, fades it behind the
  /// astronaut.
  void update() override;
  /// The banner's button: the next text, or, after the last one, hides the banner.
  void nextTutorial();

  int atual() const { return tutorialAtual; }
  /// Whether the last press has hidden the banner for good.
  bool terminado() const { return terminado_; }

 private:
  void mostraTexto();
  bool acaoFeita(int indice) const;
  astro::Sequence acompanhaAcoes();
  bool painelAberto() const;
  void esmaeceAtrasDoAstronauta();

  Kovani::I18n* i18n = nullptr;
  std::array<const char*, 4> textos;
  int tutorialAtual = 0;
  bool terminado_ = false;
  bool escondidoPorPainel_ = false;
  float andando_ = 0;  // seconds of running while the first text was shown
  int pulos_ = 0;      // jump presses while the second was shown
  int tiros_ = 0;      // shots while the third was shown
  float transparencia_ = 1;
  std::vector<std::pair<astro::Handle<astro::Graphic>, float>> graficos_;  // with their own alpha
};

/// Puts the tutorial banner "pTutorial" over a level (the first one): its text "textoTutorial"
/// and its button "nextTutorial", on a canvas of its own above the level's display. The banner is
/// shown from the level's start.
tutorialPrimeiraFase& adicionaTutorial(astro::Scene& scene);
