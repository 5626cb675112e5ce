// What a run reports to the games service: an achievement unlocked (the one sequence the level
// and the thanks screen share) and the star total posted to the leaderboard, with the star
// achievements it earns. Each step only runs while the player is signed in ("play_games" is 1);
// a failure is one "GOOGLEPLAY" error line and the game goes on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Sequence.h"

namespace astro {
class Behaviour;
}

namespace relatorios {

/// Whether a sign-in to the games service ended neither failed nor cancelled.
bool jogosConectados();
/// Reports the achievement fully unlocked.
astro::Sequence desbloqueiaConquista(std::string conqista);
/// Signs in again and posts the star total to the leaderboard; the answers hold nothing of the
/// scene, so they may come after it has gone.
astro::Sequence postaRanking(std::string ranking, std::int64_t estrelas);
/// After a victory: the total of stars taken over every record, posted to the star leaderboard,
/// and the highest star achievement it reaches (50, 100 or 1,000 stars), on dono's sequences.
void reportaTotalDeEstrelas(astro::Behaviour& dono, std::int64_t total);

}  // namespace relatorios
