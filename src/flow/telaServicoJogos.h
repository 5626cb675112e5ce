// The games service's two screens drawn in the game: the twelve achievements (locked, or
// unlocked with their date; names and descriptions translated) and the star leaderboard (scores
// with their dates), over whatever scene asked for them, with a close button.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace astro {
class GameObject;
class Scene;
}  // namespace astro

class telaServicoJogos : public astro::Behaviour {
 public:
  /// Escape closes the screen as well as its close button.
  void update() override;
  void fecharServicoJogos();
};

/// Makes the local games service draw its screens with these (once, at start-up).
void registraTelasServicoJogos();

/// The achievements screen ("achievements") or a leaderboard ("leaderboard"), replacing one
/// already open. Returns its canvas, named "telaServicoJogos".
astro::GameObject& abreTelaServicoJogos(astro::Scene& scene, const std::string& tela, const std::string& leaderboardId);
/// The open screen of this scene (one closed during this frame included), or null.
astro::GameObject* telaServicoJogosAberta(astro::Scene& scene);
