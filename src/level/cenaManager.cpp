// The level manager: start-up, the frame watches, pause, navigation, victory, game over, the
// revive by rewarded advert and the reports to the games service.
#include "level/cenaManager.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <exception>

#include "common/chavesDosAjustes.h"
#include "common/tags.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "flow/anuncioPremiado.h"
#include "flow/musicManager.h"
#include "flow/relatoriosDoServico.h"
#include "flow/transitionManager.h"
#include "i18n/I18n.h"
#include "level/ConfiguracaoAds.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/Adverts.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "player/astronautaControle.h"
#include "progress/SaveLoad.h"
#include "screens/LevelSelector.h"

namespace {

constexpr float kTempoSemDanoAoReviver = 2.0f;  // seconds
constexpr const char* kErroInicio = "ERRO AO INICIAR FASE ";
constexpr const char* kErroAnuncio = "Erro ao carregar ads ";

// The scale is a float, so anything within a millionth of zero counts as paused.
bool pausado(float timeScale) {
  return std::fabs(timeScale) < 1e-6f;
}

// An unset handle counts as hidden, so a level lacking one of the panels needs no special case in
// update.
bool mostrado(const astro::Handle<astro::GameObject>& o) {
  return o && o->activeSelf();
}

void mostra(const astro::Handle<astro::GameObject>& o, bool sim) {
  if (o) o->setActive(sim);
}

void escreve(const astro::Handle<astro::Text>& label, std::string texto) {
  if (label) label->setText(std::move(texto));
}

// Why a save failed, for the victory panel: a full disk, a folder that cannot be written or
// another copy of the game in the way are told in the player's language, anything else by the
// system's own words.
std::string motivoDoSave(const ErroProgresso& e) {
  Kovani::I18n& i18n = Kovani::I18n::instance();
  switch (e.codigo()) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return i18n.translate("SAVE_DISCO_CHEIO", {});
    case EACCES:
    case EPERM:
    case EROFS:
      return i18n.translate("SAVE_SEM_PERMISSAO", {});
    case EWOULDBLOCK:
      return i18n.translate("SAVE_OUTRA_COPIA", {});
    case ENOENT:
      return i18n.translate("SAVE_SEM_PASTA", {});
    default:
      break;
  }
  const std::string mensagem = e.what();
  const std::string prefixo = SaveLoad::Caminho() + ": ";
  return mensagem.starts_with(prefixo) ? mensagem.substr(prefixo.size()) : mensagem;
}

}  // namespace

cenaManager::cenaManager() : i18n(&Kovani::I18n::instance()), caixa_(std::make_shared<anuncios::Receptor>()) {
  caixa_->atual = [this] { return rewardedAd.get(); };
  caixa_->carregou = [this](astro::RewardedAd& a) { HandleRewardedAdLoaded(a); };
  caixa_->premiou = [this](astro::RewardedAd& a) { HandleUserEarnedReward(a); };
}

cenaManager::~cenaManager() {
  caixa_->solta();
  if (rewardedAd) rewardedAd->unsubscribeAll();
}

void cenaManager::describeFields(astro::FieldVisitor& fields) {
  fields.field("nivel", nivel);
}

void cenaManager::start() {
  // Each step stands on its own: a failing one is logged and the next still runs.
  auto falhou = [](const std::string& porque) { astro::log::error(std::string(kErroInicio) + porque); };
  astronautaControle = nullptr;
  if (astro::GameObject* player = scene().findWithTag(tags::kPlayer)) {
    astronautaControle = player->getComponent<::astronautaControle>();
  }
  if (astronautaControle) {
    vidas = astronautaControle->vidas;
  } else {
    falhou("nenhum astronautaControle num objeto com a tag \"Player\"");
  }
  estrelasNaFase = static_cast<int>(scene().findAllWithTag(tags::kStar).size());
  escreve(textoEstrelas, fmt::format("0 / {}", estrelasNaFase));
  try {
    // Left empty when unreadable: an empty list in its place would let the victory overwrite
    // the next level's saved record with a fresh one.
    fasesSalvas = nullptr;
    fasesSalvas = SaveLoad::Load();
  } catch (const std::exception& e) {
    falhou(e.what());
  }
  traduzInterface();
  audioSource = gameObject().getComponent<astro::AudioSource>();
  preparaAnuncios();  // logs its own failures
  if (musicManager* m = musicManager::mManager()) {
    m->playMusic(1);
  } else {
    falhou("sem tocador de música");
  }
}

void cenaManager::traduzInterface() {
  escreve(tPanelGameOver, i18n->translate("VOCÊ MORREU", {}));
  escreve(tPanelWin, i18n->translate("SUCESSO", {}));
  escreve(tPause, i18n->translate("PAUSADO", {}));
  escreve(tProximoBtnText, i18n->translate("PRÓXIMO", {}));
  escreve(tRetomarBtnText, i18n->translate("RETOMAR", {}));
  escreve(tReviverBtnText, i18n->translate("REVIVER", {}));
}

void cenaManager::update() {
  if (astronautaControle) {
    // atualizaVidas stores the new count, so one change is handled once and not again on the
    // following frames.
    if (astronautaControle->vidas != vidas) atualizaVidas(astronautaControle->vidas);
    if (astronautaControle->passou && !venceu_ && !mostrado(panelWin)) startSequence(win());
  }
  if (engine().input().getKeyDown("Escape")) {
    // With a panel open, Escape leaves for the level list, even from pause; it opens the pause
    // only when none of the three shows.
    if (mostrado(panelPause) || mostrado(panelGameOver) || mostrado(panelWin)) {
      voltar();
    } else {
      TogglePause();
    }
  }
}

void cenaManager::atualizaVidas(int novas) {
  vidas = novas;
  // A count beyond the four icons shows beside them, so a fifth life is never out of sight.
  if (textoVidasExtras) {
    textoVidasExtras->gameObject().setActive(novas > 4);
    if (novas > 4) textoVidasExtras->setText(fmt::format("x{}", novas));
  }
  if (novas < 0 || novas > 4) return;  // the icons show up to four lives
  mostra(vida1, novas >= 1);
  mostra(vida2, novas >= 2);
  mostra(vida3, novas >= 3);
  mostra(vida4, novas >= 4);
  if (novas == 0) startSequence(gameOver());
}

void cenaManager::onDestroy() {
  caixa_->solta();
  if (rewardedAd) rewardedAd->unsubscribeAll();
}

// Pick-ups, pause, sounds -----------------------------------------------------------------------

void cenaManager::incrementaEstrelas(int v) {
  estrelasPegas += v;
  escreve(textoEstrelas, fmt::format("{} / {}", estrelasPegas, estrelasNaFase));
}

// Raises the player's count but not the manager's `vidas`; the difference is what makes the next
// update refresh the icons. reviverPlayer relies on this too.
void cenaManager::pegouVida() {
  if (astronautaControle) astronautaControle->vidas += 1;
  tocaSomCenaManager(somPegaVida);
}

void cenaManager::TogglePause() {
  // The engine's time scale decides the direction, not the panel, so the panel and the player's
  // flag are both set from one source and cannot drift apart.
  const bool retomar = pausado(engine().timeScale());
  engine().setTimeScale(retomar ? 1.0f : 0.0f);
  mostra(panelPause, !retomar);
  if (astronautaControle) astronautaControle->pausado = !retomar;
}

void cenaManager::tocaSomCenaManager(const std::shared_ptr<astro::AudioClip>& clip) {
  if (astro::Settings::instance().getInt(chaves::kSom) == 1) startSequence(tocaSom(clip));
}

// The clip is taken by value so the sequence owns it however late its body runs.
astro::Sequence cenaManager::tocaSom(std::shared_ptr<astro::AudioClip> clip) {
  if (audioSource && clip) {
    // One source plays all these sounds, so a new clip takes the place of the previous one.
    audioSource->clip = std::move(clip);
    audioSource->play();
  }
  co_await astro::nextFrame();
}

void cenaManager::paraMusica() {
  if (musicManager* m = musicManager::mManager(); m && m->audioSources) m->audioSources->stop();
}

// Navigation ------------------------------------------------------------------------------------

void cenaManager::menu() {
  startSequence(carregaCena("MainMenu"));
}
void cenaManager::voltar() {
  startSequence(carregaCena("Fases"));
}
void cenaManager::reload() {
  startSequence(carregaCena(fmt::format("Fase_{}", nivel)));
}

// Level 3 leads to "Fase_4", while the last level leads to "Thanks".
void cenaManager::proximoNivel() {
  if (nivel + 1 > LevelSelector::numberOfLevels) {
    startSequence(carregaCena("Thanks"));
  } else {
    startSequence(carregaCena(fmt::format("Fase_{}", nivel + 1)));
  }
}

astro::Sequence cenaManager::carregaCena(std::string cena) {
  // Tested before anything changes: for an unknown scene the music plays on and a pause stays in
  // force.
  if (!cenaExiste(engine(), cena)) co_return;
  paraMusica();
  // The time scale is set on the engine, not on this level, so the pause is ended before the
  // change begins.
  if (pausado(engine().timeScale())) engine().setTimeScale(1.0f);
  co_await trocaDeCena(*this, transition.get(), std::move(cena));
}

// Victory and game over -------------------------------------------------------------------------

astro::Sequence cenaManager::win() {
  venceu_ = true;  // recorded first, so the watch never starts it again
  paraMusica();
  tocaSomCenaManager(somPassou);
  // A map without a level number (a test map) plays, but leaves the records alone.
  const bool temRegistro = nivel >= 1 && nivel <= LevelSelector::numberOfLevels;
  if (!temRegistro) {
    astro::log::info(fmt::format("NENHUM REGISTRO SALVO: A FASE TEM NIVEL {}, SO AS FASES 1 A {} TEM REGISTRO", nivel,
                                 LevelSelector::numberOfLevels));
  }
  std::string naoSalvo;  // why the result could not be saved, in the player's language
  try {
    if (temRegistro) SaveLoad::SaveFase(ProgressoFase(nivel, estrelasNaFase, estrelasPegas, 1));
  } catch (const ErroProgresso& e) {
    astro::log::error(std::string("ERRO AO SALVAR FASE ") + e.what());
    naoSalvo = motivoDoSave(e);
  } catch (const std::exception& e) {
    astro::log::error(std::string("ERRO AO SALVAR FASE ") + e.what());
    naoSalvo = e.what();
  }
  // The store keeps the record and writes it with the next save of the run.
  if (tAvisoSave) {
    if (!naoSalvo.empty()) tAvisoSave->setText(i18n->translate("AVISO_VITORIA_NAO_SALVA{0}", {naoSalvo}));
    tAvisoSave->gameObject().setActive(!naoSalvo.empty());
  }
  mostra(panelWin, true);
  escreve(estrelasPegasText, fmt::format("{} / {}", estrelasPegas, estrelasNaFase));
  if (!temRegistro) {  // nothing was saved, so nothing is unlocked, posted or reported either
    co_await astro::nextFrame();
    co_return;
  }
  if (liberaProximaEReporta()) {
    if (estrelasPegas == estrelasNaFase)
      startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievementTheCollector));
    if (nivel == 1) startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievementPassTheFirstLevel));
  }
  co_await astro::nextFrame();
}

bool cenaManager::liberaProximaEReporta() {
  constexpr const char* kErroProxima = " ERRO LOAD PROXIMA: ";
  try {
    if (nivel + 1 <= LevelSelector::numberOfLevels) {
      if (!fasesSalvas) {
        astro::log::error(std::string(kErroProxima) + "a lista de fases salvas não foi lida no início da fase");
        return false;
      }
      // The store looks again in the file: another copy of the game may have won that level.
      if (fasesSalvas->procura(nivel + 1) || !SaveLoad::LiberaFase(nivel + 1)) {
        astro::log::info("PROXIMA FASE JA LIBERADA");
      } else {
        astro::log::info("LIBERANDO PROXIMA FASE");
      }
    }
    fasesSalvas = SaveLoad::Load();
  } catch (const std::exception& e) {
    astro::log::error(std::string(kErroProxima) + e.what());
    return false;
  }
  if (fasesSalvas && !fasesSalvas->empty()) relatorios::reportaTotalDeEstrelas(*this, fasesSalvas->somaEstrelasPegas());
  return true;
}

// Leaves the time scale alone, so update goes on watching the lives and notices the one a revive
// adds.
astro::Sequence cenaManager::gameOver() {
  paraMusica();
  tocaSomCenaManager(somMorte);
  mostra(panelGameOver, true);
  co_await astro::nextFrame();
}

// The revive ------------------------------------------------------------------------------------

void cenaManager::preparaAnuncios() {
  try {
    astro::adverts::setRequestConfiguration({false, ConfiguracaoAds::deviceIds});
    RequestRewarded();
  } catch (const std::exception& e) {
    astro::log::error(std::string(kErroAnuncio) + e.what());
  }
}

void cenaManager::RequestRewarded() {
  if (rewardedAd) rewardedAd->unsubscribeAll();  // the replaced advert says nothing more
  rewardedAd = anuncios::pede(engine(), ConfiguracaoAds::PREMIADO_Id, caixa_);
  if (!rewardedAd) astro::log::error(std::string(kErroAnuncio) + "o anúncio premiado não foi criado");
}

void cenaManager::HandleRewardedAdLoaded(astro::RewardedAd&) {
  mostra(btnReviver, true);
}

void cenaManager::showRewarded() {
  if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

void cenaManager::HandleUserEarnedReward(astro::RewardedAd&) {
  startSequence(reviverPlayer());
  try {
    RequestRewarded();
  } catch (const std::exception& e) {
    astro::log::error(std::string(kErroAnuncio) + e.what());
  }
}

astro::Sequence cenaManager::reviverPlayer() {
  if (musicManager* m = musicManager::mManager()) m->playMusic(1);
  // From 0 lives this gives 1, so the next update shows the first icon and does not start another
  // game over.
  pegouVida();
  if (astronautaControle && astronautaControle->animacao) {
    // The death trigger is cleared before the rebind, so one still set does not carry over into
    // the revived player's animation.
    astronautaControle->animacao->resetTrigger("dead");
    astronautaControle->animacao->rebind();
  }
  mostra(panelGameOver, false);
  // Blocks damage for the two seconds of the wait below, giving the player time to move away from
  // what killed them.
  if (astronautaControle) astronautaControle->danoTimeout = true;
  co_await astro::seconds(kTempoSemDanoAoReviver);
  // The handle is tested again because the player may have gone during the wait.
  if (astronautaControle) astronautaControle->danoTimeout = false;
  co_await astro::nextFrame();
}

// Games service: the reports themselves are flow/relatoriosDoServico's ------------------------------

astro::Sequence cenaManager::desbloqueiaConquista(std::string conqista) {
  return relatorios::desbloqueiaConquista(std::move(conqista));
}

void cenaManager::desbloqueiaConquistaCena(const std::string& conqista) {
  startSequence(desbloqueiaConquista(conqista));
}

astro::Sequence cenaManager::postaRanking(std::string ranking, std::int64_t estrelas) {
  return relatorios::postaRanking(std::move(ranking), estrelas);
}
