// Achievement and leaderboard reports to the games service.
#include "flow/relatoriosDoServico.h"

#include "common/chavesDosAjustes.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "platform/services/GamesService.h"
#include "platform/services/Settings.h"

namespace relatorios {

// Sends achievements and star totals as sequences that first check the stored sign-in flag and end
// at once when it is not 1. reportaTotalDeEstrelas starts them on the caller's behaviour, and the
// service answers through callbacks.
bool jogosConectados() {
  return astro::Settings::instance().getInt(chaves::kPlayGames) == 1;
}

// The id is taken by value so that the coroutine keeps its own copy; a reference could dangle once
// the caller returns.
astro::Sequence desbloqueiaConquista(std::string conqista) {
  if (!jogosConectados()) co_return;
  try {
    astro::log::info("GOOGLEPLAY ReportProgress");
    astro::GamesService::active().reportProgress(conqista, 100.0, [](bool) {});
  } catch (const std::exception& e) {
    astro::log::error(std::string("GOOGLEPLAY ReportProgress ") + e.what());
  }
  co_await astro::nextFrame();
}

astro::Sequence postaRanking(std::string ranking, std::int64_t estrelas) {
  if (!jogosConectados()) co_return;
  try {
    astro::log::info("GOOGLEPLAY ReportScore " + ranking);
    // The callbacks copy the id and the total, since the answer may come after this sequence has
    // ended.
    astro::GamesService::active().authenticate([ranking, estrelas](bool entrou) {
      if (!entrou) return;
      astro::GamesService::active().postScore(estrelas, ranking, [](bool postado) {
        if (!postado) astro::log::error("GOOGLEPLAY ReportScore failure  True");
      });
    });
  } catch (const std::exception& e) {
    // Reached only by an exception thrown during the call itself; a refused post shows up as
    // postado being false.
    astro::log::error(std::string("GOOGLEPLAY ReportScore ") + e.what());
  }
  co_await astro::nextFrame();
}

void reportaTotalDeEstrelas(astro::Behaviour& dono, std::int64_t total) {
  dono.startSequence(postaRanking(ConfiguracaoPlayGames::leaderboardStars, total));
  // Tested from the highest down, so at most one achievement is reported: 250 stars gives the
  // 100-star one alone, 49 gives none.
  if (total >= 1000) {
    dono.startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievement1kStars));
  } else if (total >= 100) {
    dono.startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievement100Stars));
  } else if (total >= 50) {
    dono.startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievement50Stars));
  }
}

}  // namespace relatorios
