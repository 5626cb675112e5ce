// The level's referee on the head-up display: lives and stars on the display, pause, victory,
// game over and the revive by rewarded advert, the moves out of the level. The advert's events
// (flow/anuncioPremiado.h) and the reports to the games service (flow/relatoriosDoServico.h)
// are flow's; the manager's operations of the same names forward to them. Level objects find it by the tag
// "cenaMagager" and call incrementaEstrelas, pegouVida and desbloqueiaConquistaCena.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/tags.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"
#include "progress/ListaProgresso.h"

namespace astro {
class AudioSource;
class GameObject;
class RewardedAd;
class Text;
}  // namespace astro
namespace Kovani {
class I18n;
}
namespace anuncios {
struct Receptor;
}
class astronautaControle;

class cenaManager : public astro::Behaviour {
 public:
  /// The tag of the object that carries the manager (spelled so).
  static constexpr const char* kTag = tags::kCenaMagager;

  Kovani::I18n* i18n = nullptr;
  astro::Handle<::astronautaControle> astronautaControle;
  int nivel = 0;
  astro::Handle<astro::GameObject> panelGameOver;
  astro::Handle<astro::GameObject> panelWin;
  astro::Handle<astro::GameObject> panelPause;
  astro::Handle<astro::GameObject> vida1;
  astro::Handle<astro::GameObject> vida2;
  astro::Handle<astro::GameObject> vida3;
  astro::Handle<astro::GameObject> vida4;
  int vidas = 0;
  /// Beside the icons: the count when it is above four ("x5").
  astro::Handle<astro::Text> textoVidasExtras;
  int estrelasNaFase = 0;
  astro::Handle<astro::Text> textoEstrelas;
  int estrelasPegas = 0;
  astro::Handle<astro::Text> estrelasPegasText;
  astro::Handle<astro::GameObject> btnReviver;
  /// The records as read when the level started; null when they could not be read.
  std::shared_ptr<ListaProgresso> fasesSalvas;
  astro::Handle<astro::GameObject> transition;
  astro::Handle<astro::Text> tPanelWin;
  astro::Handle<astro::Text> tPanelGameOver;
  astro::Handle<astro::Text> tPause;
  astro::Handle<astro::Text> tProximoBtnText;
  astro::Handle<astro::Text> tRetomarBtnText;
  astro::Handle<astro::Text> tReviverBtnText;
  /// On the victory panel: shown when the result could not be saved, saying why.
  astro::Handle<astro::Text> tAvisoSave;
  astro::AudioSource* audioSource = nullptr;
  std::shared_ptr<astro::AudioClip> somPegaVida;
  std::shared_ptr<astro::AudioClip> somMorte;
  std::shared_ptr<astro::AudioClip> somPassou;
  std::shared_ptr<astro::RewardedAd> rewardedAd;

  cenaManager();
  ~cenaManager() override;

  void describeFields(astro::FieldVisitor& fields) override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // Called by level objects and buttons.
  void incrementaEstrelas(int v);
  void pegouVida();
  void TogglePause();
  void menu();
  void voltar();
  void reload();
  void proximoNivel();
  void tocaSomCenaManager(const std::shared_ptr<astro::AudioClip>& clip);

  // Victory, game over and the revive.
  astro::Sequence win();
  astro::Sequence gameOver();
  /// A new advert for the revive; its two events reach the frame loop at the start of a frame
  /// and only while that advert is still this live manager's current one.
  void RequestRewarded();
  /// Frame-loop work of the advert's loaded event: the revive button shows.
  void HandleRewardedAdLoaded(astro::RewardedAd& sender);
  void showRewarded();
  /// Frame-loop work of the reward: the revive, then a fresh advert for a later one.
  void HandleUserEarnedReward(astro::RewardedAd& sender);
  astro::Sequence reviverPlayer();

  // Reports to the games service.
  astro::Sequence desbloqueiaConquista(std::string conqista);
  void desbloqueiaConquistaCena(const std::string& conqista);
  astro::Sequence postaRanking(std::string ranking, std::int64_t estrelas);

  /// The scene change out of the level: the music stops, a pause ends, then the common sequence.
  astro::Sequence carregaCena(std::string cena);

  /// Whether the victory sequence has started in this run.
  bool venceu() const { return venceu_; }

 private:
  void traduzInterface();
  /// After a saved victory: the next level unlocked, the records read again and the star total
  /// reported; false, after an error line, when the records could not be had.
  bool liberaProximaEReporta();
  void preparaAnuncios();
  void atualizaVidas(int novas);
  void paraMusica();
  astro::Sequence tocaSom(std::shared_ptr<astro::AudioClip> clip);

  std::shared_ptr<anuncios::Receptor> caixa_;
  bool venceu_ = false;
};
