// The level manager: start-up, the frame watches, pause, navigation, victory, game over, the
// revive by rewarded advert and the reports to the games service.
#include "level/cenaManager.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>

#include "common/chavesDosAjustes.h"
#include "common/tags.h"
#include "flow/ConfiguracaoPlayGames.h"
#include "flow/musicManager.h"
#include "flow/transitionManager.h"
#include "i18n/I18n.h"
#include "level/ConfiguracaoAds.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/Adverts.h"
#include "platform/services/GamesService.h"
#include "platform/services/Settings.h"
#include "platform/ui/Text.h"
#include "player/astronautaControle.h"
#include "progress/SaveLoad.h"
#include "screens/LevelSelector.h"

namespace {

constexpr float kTempoSemDanoAoReviver = 2.0f;  // seconds
constexpr const char* kErroInicio = "ERRO AO INICIAR FASE ";

bool pausado(float timeScale) {
  return std::fabs(timeScale) < 1e-6f;
}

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

bool jogosConectados() {
  return astro::Settings::instance().getInt(chaves::kPlayGames) == 1;
}

}  // namespace

/// Where the advert's thread leaves its events for the frame loop. Only the frame loop reads
/// `dono`; the manager clears it when it goes, so late events find no one and are dropped.
struct cenaManager::CaixaDeAnuncios {
  cenaManager* dono = nullptr;
};

cenaManager::cenaManager() : i18n(&Kovani::I18n::instance()), caixa_(std::make_shared<CaixaDeAnuncios>()) {
  caixa_->dono = this;
}

cenaManager::~cenaManager() {
  caixa_->dono = nullptr;
  if (rewardedAd) rewardedAd->unsubscribeAll();
}

void cenaManager::describeFields(astro::FieldVisitor& fields) {
  fields.field("nivel", nivel);
}

void cenaManager::start() {
  // Each step stands on its own: a failing one is logged and the next still runs.
  auto passo = [](const std::function<void()>& fazer) {
    try {
      fazer();
    } catch (const std::exception& e) {
      astro::log::error(std::string(kErroInicio) + e.what());
    }
  };
  passo([this] {
    astronautaControle = nullptr;
    astro::GameObject* player = scene().findWithTag(tags::kPlayer);
    if (player) astronautaControle = player->getComponent<::astronautaControle>();
    if (!astronautaControle) throw std::runtime_error("nenhum astronautaControle num objeto com a tag \"Player\"");
    vidas = astronautaControle->vidas;
  });
  passo([this] {
    estrelasNaFase = static_cast<int>(scene().findAllWithTag(tags::kStar).size());
    escreve(textoEstrelas, fmt::format("0 / {}", estrelasNaFase));
  });
  passo([this] {
    // Left empty when unreadable: an empty list in its place would let the victory overwrite
    // the next level's saved record with a fresh one.
    fasesSalvas = nullptr;
    fasesSalvas = SaveLoad::Load();
  });
  passo([this] { traduzInterface(); });
  passo([this] { audioSource = gameObject().getComponent<astro::AudioSource>(); });
  preparaAnuncios();  // logs its own failures
  passo([] {
    musicManager* m = musicManager::mManager();
    if (!m) throw std::runtime_error("sem tocador de música");
    m->playMusic(1);
  });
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
    if (astronautaControle->vidas != vidas) atualizaVidas(astronautaControle->vidas);
    if (astronautaControle->passou && !venceu_ && !mostrado(panelWin)) startSequence(win());
  }
  if (engine().input().getKeyDown("Escape")) {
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
  caixa_->dono = nullptr;
  if (rewardedAd) rewardedAd->unsubscribeAll();
}

// Pick-ups, pause, sounds -----------------------------------------------------------------------

void cenaManager::incrementaEstrelas(int v) {
  estrelasPegas += v;
  escreve(textoEstrelas, fmt::format("{} / {}", estrelasPegas, estrelasNaFase));
}

void cenaManager::pegouVida() {
  if (astronautaControle) astronautaControle->vidas += 1;
  tocaSomCenaManager(somPegaVida);
}

void cenaManager::TogglePause() {
  const bool retomar = pausado(engine().timeScale());
  engine().setTimeScale(retomar ? 1.0f : 0.0f);
  mostra(panelPause, !retomar);
  if (astronautaControle) astronautaControle->pausado = !retomar;
}

void cenaManager::tocaSomCenaManager(const std::shared_ptr<astro::AudioClip>& clip) {
  if (astro::Settings::instance().getInt(chaves::kSom) == 1) startSequence(tocaSom(clip));
}

astro::Sequence cenaManager::tocaSom(std::shared_ptr<astro::AudioClip> clip) {
  if (audioSource && clip) {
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

void cenaManager::proximoNivel() {
  if (nivel + 1 > LevelSelector::numberOfLevels) {
    startSequence(carregaCena("Thanks"));
  } else {
    startSequence(carregaCena(fmt::format("Fase_{}", nivel + 1)));
  }
}

astro::Sequence cenaManager::carregaCena(std::string cena) {
  if (!cenaExiste(engine(), cena)) co_return;
  paraMusica();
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
  try {
    if (nivel + 1 <= LevelSelector::numberOfLevels) {
      if (!fasesSalvas) throw std::runtime_error("a lista de fases salvas não foi lida no início da fase");
      // The store looks again in the file: another copy of the game may have won that level.
      if (fasesSalvas->procura(nivel + 1) || !SaveLoad::LiberaFase(nivel + 1)) {
        astro::log::info("PROXIMA FASE JA LIBERADA");
      } else {
        astro::log::info("LIBERANDO PROXIMA FASE");
      }
    }
    fasesSalvas = SaveLoad::Load();
    if (fasesSalvas && !fasesSalvas->empty()) {
      const std::int64_t total = fasesSalvas->somaEstrelasPegas();
      startSequence(postaRanking(ConfiguracaoPlayGames::leaderboardStars, total));
      if (total >= 1000) {
        startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievement1kStars));
      } else if (total >= 100) {
        startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievement100Stars));
      } else if (total >= 50) {
        startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievement50Stars));
      }
    }
    if (estrelasPegas == estrelasNaFase)
      startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievementTheCollector));
    if (nivel == 1) startSequence(desbloqueiaConquista(ConfiguracaoPlayGames::achievementPassTheFirstLevel));
  } catch (const std::exception& e) {
    astro::log::error(std::string(" ERRO LOAD PROXIMA: ") + e.what());
  }
  co_await astro::nextFrame();
}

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
    astro::log::error(std::string("Erro ao carregar ads ") + e.what());
  }
}

void cenaManager::RequestRewarded() {
  if (rewardedAd) rewardedAd->unsubscribeAll();  // the replaced advert says nothing more
  std::shared_ptr<astro::RewardedAd> anuncio = astro::adverts::createRewarded(ConfiguracaoAds::PREMIADO_Id);
  if (!anuncio) throw std::runtime_error("o anúncio premiado não foi criado");
  rewardedAd = anuncio;
  // These run on the advert's thread: they only queue the event, with the advert it came from,
  // for the frame loop, which drops it unless that advert is still a live manager's current one.
  std::weak_ptr<astro::RewardedAd> deQual = anuncio;
  std::shared_ptr<CaixaDeAnuncios> caixa = caixa_;
  astro::Engine* motor = &engine();
  auto entrega = [caixa, deQual, motor](void (cenaManager::*trabalho)(astro::RewardedAd&)) {
    motor->postToMainThread([caixa, deQual, trabalho] {
      std::shared_ptr<astro::RewardedAd> vivo = deQual.lock();
      cenaManager* dono = caixa->dono;
      if (!vivo || !dono || dono->rewardedAd != vivo) return;
      (dono->*trabalho)(*vivo);
    });
  };
  anuncio->onLoaded([entrega](astro::RewardedAd&) { entrega(&cenaManager::HandleRewardedAdLoaded); });
  anuncio->onUserEarnedReward([entrega](astro::RewardedAd&) { entrega(&cenaManager::HandleUserEarnedReward); });
  anuncio->load();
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
    astro::log::error(std::string("Erro ao carregar ads ") + e.what());
  }
}

astro::Sequence cenaManager::reviverPlayer() {
  if (musicManager* m = musicManager::mManager()) m->playMusic(1);
  pegouVida();
  if (astronautaControle && astronautaControle->animacao) {
    astronautaControle->animacao->resetTrigger("dead");
    astronautaControle->animacao->rebind();
  }
  mostra(panelGameOver, false);
  if (astronautaControle) astronautaControle->danoTimeout = true;
  co_await astro::seconds(kTempoSemDanoAoReviver);
  if (astronautaControle) astronautaControle->danoTimeout = false;
  co_await astro::nextFrame();
}

// Games service ---------------------------------------------------------------------------------

astro::Sequence cenaManager::desbloqueiaConquista(std::string conqista) {
  if (!jogosConectados()) co_return;
  try {
    astro::log::info("GOOGLEPLAY ReportProgress");
    astro::GamesService::active().reportProgress(conqista, 100.0, [](bool) {});
  } catch (const std::exception& e) {
    astro::log::error(std::string("GOOGLEPLAY ReportProgress ") + e.what());
  }
  co_await astro::nextFrame();
}

void cenaManager::desbloqueiaConquistaCena(const std::string& conqista) {
  startSequence(desbloqueiaConquista(conqista));
}

astro::Sequence cenaManager::postaRanking(std::string ranking, std::int64_t estrelas) {
  if (!jogosConectados()) co_return;
  try {
    astro::log::info("GOOGLEPLAY ReportScore " + ranking);
    // The answers may come after the level has gone: they hold nothing of the manager.
    astro::GamesService::active().authenticate([ranking, estrelas](bool entrou) {
      if (!entrou) return;
      astro::GamesService::active().postScore(estrelas, ranking, [](bool postado) {
        if (!postado) astro::log::error("GOOGLEPLAY ReportScore failure  True");
      });
    });
  } catch (const std::exception& e) {
    astro::log::error(std::string("GOOGLEPLAY ReportScore ") + e.what());
  }
  co_await astro::nextFrame();
}
