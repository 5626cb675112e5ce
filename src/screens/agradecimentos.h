// The thanks screen after the last level: the thank-you text, the share of all stars collected,
// the dancing astronaut, the achievements for finishing the game and for every star, the links
// and games-service buttons, and the way back to the main menu (its button or Escape).
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace Kovani {
class I18n;
}
namespace astro {
class Animator;
class Text;
}  // namespace astro

class agradecimentos : public astro::Behaviour {
 public:
  agradecimentos();

  astro::GameObject* transition = nullptr;
  /// The astronaut's state machine, with the bool "dance".
  astro::Animator* astrounauta = nullptr;
  astro::Text* tAgradecimentos = nullptr;
  astro::Text* tTotalEstrelas = nullptr;

  void start() override;
  /// Escape returns to the main menu.
  void update() override;

  void voltar();
  astro::Sequence carregaCena(std::string cena);
  void avaliar();
  void instagram();
  void maisJogos();
  void conquistas();
  void ranking();
  /// Reports the achievement complete when "play_games" is 1; ends on the next frame.
  astro::Sequence desbloqueiaConquista(std::string conqista);

  int percentual() const { return percentualEstrelas; }

 private:
  Kovani::I18n* i18n = nullptr;
  int percentualEstrelas = 0;
};
