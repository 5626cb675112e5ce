// The main menu's behaviour.
#include "screens/mainMenuControl.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "common/chavesDosAjustes.h"
#include "flow/musicManager.h"
#include "flow/telaServicoJogos.h"
#include "flow/transitionManager.h"
#include "i18n/I18n.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/services/GamesService.h"
#include "platform/services/Settings.h"
#include "platform/services/System.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/ConfiguracaoLinks.h"
#include "screens/ajustesDosControles.h"
#include "screens/ajustesGuardados.h"
#include "screens/detail/idsDoServico.h"
#include "screens/detail/progressoDasTelas.h"
#include "screens/detail/transicaoDasTelas.h"
#include "widgets/elementosDeTela.h"
#include "widgets/tamanhoComum.h"

namespace {

constexpr float kTempoDoAviso = 2.0f;  // seconds a locked level's notice shows

astro::Settings& ajustes() {
  return astro::Settings::instance();
}

}  // namespace

mainMenuControl::mainMenuControl() : i18n(&Kovani::I18n::instance()) {}

void mainMenuControl::start() {
  // With nothing held back the transition is put away at once; otherwise mostraAdiados() does it,
  // after the held-back objects have been shown.
  if (adiados.empty()) {
    telas::recolheTransicao(transition);
  } else {
    startSequence(mostraAdiados());
  }
  // Zero means the defaults below have not all been stored yet; they end by setting this to 1.
  _firstOpen = ajustes().getInt(chaves::kFirstOpen);
  if (_firstOpen != 0) {
    Kovani::I18n::setLocale(ajustes().getString(chaves::kLang));
  } else {
    // Lives until the end of this branch, so every default below, kFirstOpen included, falls
    // inside the one batch.
    const astro::Settings::Batch umaEscrita(ajustes());
    ajustes().setInt(chaves::kPlayGames, 0);
    ajustes().setInt(chaves::kEstrelas, 0);
    ajustes().setInt(chaves::kFase, 1);
    ajustes().setInt(chaves::kSom, 1);
    ajustes().setInt(chaves::kMusica, 1);
    ajustes().setInt(chaves::kVibracao, 1);
    const std::string idioma = ajustesGuardados::idiomaDoAparelho();
    Kovani::I18n::setLocale(idioma);
    ajustes().setString(chaves::kLang, idioma);
    // Stored last: a first start cut off before this point is simply done again next time.
    ajustes().setInt(chaves::kFirstOpen, 1);
  }

  // The handlers ignore the bool they are given: ToggleValueChanged reads the state from the
  // toggle itself. Each one only stores its setting; the music itself follows when the settings
  // panel closes.
  if (toMusica) toMusica->addHandler([this](bool) { ToggleValueChanged(toMusica, chaves::kMusica); });
  if (toSom) toSom->addHandler([this](bool) { ToggleValueChanged(toSom, chaves::kSom); });
  if (toVib) toVib->addHandler([this](bool) { ToggleValueChanged(toVib, chaves::kVibracao); });

  // Has to come after the locale is set in either branch above, since the labels are translated
  // through it.
  traduzInterface();
  IniciaPlayGames();

  // Read once, so the star total and the level slots are drawn from the same progress.
  auto fases = telas::leProgresso();
  if (tTotalEstrelas) tTotalEstrelas->setText(std::to_string(fases->somaEstrelasPegas()));
  mostraNiveis(*fases);

  if (musicManager* musica = musicManager::mManager()) musica->playMusic(0);
}

namespace {
// A web page cannot close itself: there Escape on the bare menu does nothing.
#if defined(__EMSCRIPTEN__)
constexpr bool kPaginaNaoFecha = true;
#else
constexpr bool kPaginaNaoFecha = false;
#endif
}  // namespace

void mainMenuControl::update() {
  if (!engine().input().getKeyDown("Escape")) return;
  // Escape closes what is open first: the games-service screen (it closes itself), then the
  // topmost of the menu's panels. Only from the bare menu does it quit.
  if (telaServicoJogosAberta(scene())) return;
  // Asked before the settings panel is looked at: the controls rows sit in that panel, and the
  // Escape that ends their wait for a key would otherwise close it as well.
  if (teclas && teclas->usaEscape()) return;  // it gave up waiting for a key
  // This panel's open state is the animator's "up" flag, while the other two panels are open when
  // their objects are active.
  if (panelConfAnimator && panelConfAnimator->getBool("up")) {
    toggleConfig();
  } else if (panelCreditos && panelCreditos->activeSelf()) {
    closeCreditos();
  } else if (panelNiveis && panelNiveis->activeSelf()) {
    toggleNiveis();
  } else if (!kPaginaNaoFecha) {
    engine().quit();
  }
}

void mainMenuControl::btnJogar() {
  startSequence(carregaCena("Fases"));
}

// The name is taken by value because the sequence outlives the call: a reference to the caller's
// temporary string would dangle once it is suspended.
astro::Sequence mainMenuControl::carregaCena(std::string cena) {
  // Checked before the transition is prepared, so an unknown scene name leaves the menu as it was.
  if (!cenaExiste(engine(), cena)) co_return;
  telas::preparaTransicao(transition);
  co_await trocaDeCena(*this, transition, std::move(cena));
}

astro::Sequence mainMenuControl::mostraAdiados() {
  // Lets one frame go by with the objects still hidden; without this wait they would be part of
  // the first one.
  co_await astro::nextFrame();
  for (astro::GameObject* o : adiados) {
    if (o) o->setActive(true);
  }
  adiados.clear();
  telas::recolheTransicao(transition);
}

void mainMenuControl::toggleNiveis() {
  if (panelNiveis) panelNiveis->setActive(!panelNiveis->activeSelf());
}

void mainMenuControl::abreNivel(int nivel) {
  // Levels count from 1 and the vector from 0, so level 1 is index 0. Level 0 would wrap round to
  // a huge index, which the nivel >= 1 test below rejects before the vector is read.
  const auto i = static_cast<size_t>(nivel - 1);
  if (nivel >= 1 && i < niveisAbertos.size() && niveisAbertos[i]) {
    startSequence(carregaCena("Fase_" + std::to_string(nivel)));
    return;
  }
  // A notice still showing is stopped first, or its timer would hide the new one too early: with
  // presses at 0 s and 1.5 s, the old timer would end at 2 s, while the new notice should last
  // until 3.5 s.
  if (avisoAtual) stopSequence(avisoAtual);
  avisoAtual = startSequence(avisaBloqueado(nivel));
}

astro::Sequence mainMenuControl::avisaBloqueado(int nivel) {
  if (!tNivelBloqueado) co_return;
  tNivelBloqueado->setText(i18n->translate("FASE {0} BLOQUEADA", {nivel}));
  tNivelBloqueado->gameObject().setActive(true);
  co_await astro::seconds(kTempoDoAviso);
  tNivelBloqueado->gameObject().setActive(false);
}

void mainMenuControl::toggleConfig() {
  if (!panelConfAnimator) return;
  // Read before either flag changes, as it decides both flags and the branch below. From open,
  // "down" becomes true and "up" false; from closed, the reverse.
  const bool up = panelConfAnimator->getBool("up");
  panelConfAnimator->setBool("down", up);
  panelConfAnimator->setBool("up", !up);
  if (!up) {
    // The sizes are evened out once, on the first opening; later openings skip it.
    if (!rotulosIgualados) {
      rotulosIgualados = true;
      for (const auto& grupo : rotulosDeUmTamanho) telas::igualaTamanho(grupo);
    }
    startSequence(preencheConf());
  } else if (musicManager* musica = musicManager::mManager()) {
    // Reached only on closing. The switch has merely stored its value until now, so this is where
    // the music starts or stops to match it.
    if (ajustes().getInt(chaves::kMusica) == 1) {
      musica->playMusic(0);
    } else if (musica->audioSources) {
      musica->audioSources->stop();
    }
  }
}

astro::Sequence mainMenuControl::preencheConf() {
  // Only a stored 1 turns a switch on; any other value shows it off.
  if (toSom) toSom->setIsOn(ajustes().getInt(chaves::kSom) == 1);
  if (toMusica) toMusica->setIsOn(ajustes().getInt(chaves::kMusica) == 1);
  if (toVib) toVib->setIsOn(ajustes().getInt(chaves::kVibracao) == 1);
  const std::string lang = ajustes().getString(chaves::kLang);
  // A stored language outside these three selects no button.
  if (lang == "en-US") {
    if (btnLangEN) btnLangEN->select();
  } else if (lang == "pt-BR") {
    if (btnLangPT) btnLangPT->select();
  } else if (lang == "es-ES") {
    if (btnLangES) btnLangES->select();
  }
  marcaIdioma();
  co_await astro::nextFrame();
}

void mainMenuControl::toggleLanguage(const std::string& LANG) {
  // The order matters: traduzInterface() translates in the locale set here, and marcaIdioma()
  // reads the language back from the stored setting, so both must be in place before those calls.
  Kovani::I18n::setLocale(LANG);
  ajustes().setString(chaves::kLang, LANG);
  traduzInterface();
  marcaIdioma();
}

void mainMenuControl::traduzInterface() {
  const std::pair<astro::Text*, const char*> rotulos[] = {
      {tJogar, Kovani::chave("JOGAR")},      {tConfiguracoes, Kovani::chave("CONFIGURAÇÕES")},
      {tIdioma, Kovani::chave("IDIOMA")},    {tMusica, Kovani::chave("MÚSICA")},
      {tSom, Kovani::chave("SOM")},          {tVibracao, Kovani::chave("VIBRAÇÃO")},
      {tCreditos, Kovani::chave("CREDITOS")}};
  // A label the menu was not given is null and is skipped, here and in the loop over outrosTextos.
  for (const auto& [rotulo, chave] : rotulos) {
    if (rotulo) rotulo->setText(i18n->translate(chave, {}));
  }
  for (const auto& [rotulo, chave] : outrosTextos) {
    if (rotulo) rotulo->setText(i18n->translate(chave, {}));
  }
}

void mainMenuControl::ToggleValueChanged(astro::Toggle* change, const std::string& config) {
  // Stored as 1 or 0 because preencheConf() and toggleConfig() compare the value with 1.
  if (change) ajustes().setInt(config, change->isOn() ? 1 : 0);
}

void mainMenuControl::openCreditos() {
  if (panelCreditos) panelCreditos->setActive(true);
}

void mainMenuControl::closeCreditos() {
  if (panelCreditos) panelCreditos->setActive(false);
}

void mainMenuControl::avaliar() {
  abreEndereco(ConfiguracaoLinks::urlAvaliar);
}
void mainMenuControl::instagram() {
  abreEndereco(ConfiguracaoLinks::urlInstagram);
}
void mainMenuControl::maisJogos() {
  abreEndereco(ConfiguracaoLinks::urlMaisJogos);
}

void mainMenuControl::conquistas() {
  astro::GamesService::active().showAchievements();
}
void mainMenuControl::ranking() {
  astro::GamesService::active().showLeaderboard(telas::ids::leaderboardStars());
}

void mainMenuControl::IniciaPlayGames() {
  astro::log::info("GOOGLEPLAY IniciaPlayGames");
  // An exception thrown while setting up the service or asking for the sign-in is logged and goes
  // no further, so start() still fills in the levels and plays the music.
  try {
    astro::GamesServiceConfig config;
    config.requestServerAuthCode = true;
    config.forceRefresh = false;
    astro::GamesService& cliente = astro::GamesService::active();
    cliente.configure(config);
    cliente.setDebugLog(false);
    cliente.activate();
    LoginPlayGames();
  } catch (const std::exception& e) {
    astro::log::error(std::string("GOOGLEPLAY GAMES NAO ENTROU") + e.what());
  }
}

void mainMenuControl::LoginPlayGames() {
  astro::log::info("GOOGLEPLAY LoginPlayGames");
  // The answer may come after the menu is gone: it only logs and writes one stored setting.
  astro::GamesService::active().signIn(true, [](const std::string& resultado) {
    std::string nome = resultado;
    // Upper-cased so the comparison below ignores case: "Canceled" becomes "CANCELED". The lambda
    // takes an unsigned char because std::toupper is undefined for negative values, which a plain
    // char can hold for accented letters.
    std::transform(nome.begin(), nome.end(), nome.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    astro::log::info("GOOGLEPLAY LoginPlayGames result:" + nome);
    // Any result but these two stores 1. A failed or cancelled sign-in leaves the setting as it
    // was and does not reset it to 0.
    if (nome != "FAILED" && nome != "CANCELED") astro::Settings::instance().setInt(chaves::kPlayGames, 1);
  });
}

void mainMenuControl::mostraNiveis(const ListaProgresso& fases) {
  // Every slot starts as locked, so one whose object is null stays false and abreNivel() answers
  // it with the notice.
  niveisAbertos.assign(niveis.size(), false);
  for (size_t i = 0; i < niveis.size(); ++i) {
    astro::GameObject* nivel = niveis[i];
    if (!nivel) continue;
    // Progress records are numbered from 1, so slot 0 looks up level 1.
    auto registro = fases.procura(static_cast<std::int32_t>(i + 1));
    // The first level is open from the very start, before any record exists.
    const bool aberto = registro ? registro->desbloqueada == 1 : i == 0;
    // Kept for abreNivel(), which decides by this and not by reading the progress again; a press
    // therefore agrees with the picture shown.
    niveisAbertos[i] = aberto;
    if (auto* figura = nivel->getComponent<astro::Image>()) {
      figura->setAtlasFrame(telas::kAtlasInterface, aberto ? "ui/nivel_desbloqueado" : "ui/nivel_bloqueado");
    }
    if (auto* numero = nivel->getComponentInChildren<astro::Text>(true)) {
      numero->gameObject().setActive(aberto);
      numero->setText(std::to_string(i + 1));
    }
  }
}

void mainMenuControl::marcaIdioma() {
  // Taken from the stored setting, so toggleLanguage() must store the new language before calling
  // this.
  const std::string lang = ajustes().getString(chaves::kLang);
  for (auto [botao, codigo] :
       {std::pair{btnLangPT, "pt-BR"}, std::pair{btnLangEN, "en-US"}, std::pair{btnLangES, "es-ES"}}) {
    if (!botao) continue;
    // The mark is a child named "selecao", and a button without one is passed over. With "en-US"
    // stored, the English button's mark is turned on and the other two are turned off.
    if (astro::Transform* anel = botao->transform().find("selecao")) anel->gameObject().setActive(lang == codigo);
  }
}
