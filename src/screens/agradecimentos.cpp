// The thanks screen's behaviour.
#include "screens/agradecimentos.h"

#include "flow/relatoriosDoServico.h"
#include "flow/telaServicoJogos.h"
#include "flow/transitionManager.h"
#include "i18n/I18n.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/services/GamesService.h"
#include "platform/ui/Text.h"
#include "screens/ConfiguracaoLinks.h"
#include "screens/detail/idsDoServico.h"
#include "screens/detail/progressoDasTelas.h"
#include "screens/detail/transicaoDasTelas.h"

// Fills the thanks screen once when the scene starts, then waits for a button or Escape. start()
// turns the saved progress into one star percentage, which feeds both the text and the choice of
// achievements. Escape goes through voltar(), which runs carregaCena() as a sequence, just as the
// achievement reports are run.
agradecimentos::agradecimentos() : i18n(&Kovani::I18n::instance()) {}

void agradecimentos::start() {
  telas::recolheTransicao(transition);
  auto fases = telas::leProgresso();
  percentualEstrelas = telas::percentualEstrelas(fases->somaEstrelasPegas(), fases->somaEstrelas());
  if (tTotalEstrelas) tTotalEstrelas->setText(i18n->translate("AGRADECIMENTOS_ESTRELAS{0}", {percentualEstrelas}));
  if (tAgradecimentos) tAgradecimentos->setText(i18n->translate("AGRADECIMENTOS_TEXTO", {}));
  startSequence(desbloqueiaConquista(telas::ids::achievementFinish()));
  // The share is rounded down, so 299 of 300 stars gives 99 and reports nothing here; with no
  // stars to take it is 0.
  if (percentualEstrelas == 100) startSequence(desbloqueiaConquista(telas::ids::achievementAllStars()));
  if (astrounauta) astrounauta->setBool("dance", true);
}

void agradecimentos::update() {
  // While the games service's screen is open, Escape does not also leave for the main menu.
  if (engine().input().getKeyDown("Escape") && !telaServicoJogosAberta(scene())) voltar();
}

void agradecimentos::voltar() {
  startSequence(carregaCena("MainMenu"));
}

astro::Sequence agradecimentos::carregaCena(std::string cena) {
  // Checked before the overlay is touched: an unknown scene leaves this screen as it was.
  if (!cenaExiste(engine(), cena)) co_return;
  // Cancels the hide begun in start(), which could otherwise take the overlay away during the
  // exit.
  telas::preparaTransicao(transition);
  co_await trocaDeCena(*this, transition, std::move(cena));
}

void agradecimentos::avaliar() {
  abreEndereco(ConfiguracaoLinks::urlAvaliar);
}
void agradecimentos::instagram() {
  abreEndereco(ConfiguracaoLinks::urlInstagram);
}
void agradecimentos::maisJogos() {
  abreEndereco(ConfiguracaoLinks::urlMaisJogos);
}
void agradecimentos::conquistas() {
  astro::GamesService::active().showAchievements();
}
void agradecimentos::ranking() {
  astro::GamesService::active().showLeaderboard(telas::ids::leaderboardStars());
}

astro::Sequence agradecimentos::desbloqueiaConquista(std::string conqista) {
  return relatorios::desbloqueiaConquista(std::move(conqista));  // the level's own unlock
}
