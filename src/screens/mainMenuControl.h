// The main menu: the first-open defaults of the stored settings and the language, the labels,
// the star total, the menu music, the games-service sign-in, the settings panel with its three
// switches and three languages, the levels and credits panels, the links, and Escape to quit.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace Kovani {
class I18n;
}
namespace astro {
class Animator;
class Button;
class Text;
class Toggle;
}  // namespace astro
class ListaProgresso;
class ajustesDosControles;

class mainMenuControl : public astro::Behaviour {
 public:
  mainMenuControl();

  astro::GameObject* transition = nullptr;
  astro::Text* tJogar = nullptr;
  astro::Text* tConfiguracoes = nullptr;
  astro::Text* tSom = nullptr;
  astro::Text* tMusica = nullptr;
  astro::Text* tVibracao = nullptr;
  astro::Text* tIdioma = nullptr;
  astro::Text* tTotalEstrelas = nullptr;
  astro::Text* tCreditos = nullptr;
  astro::Button* btnLangPT = nullptr;
  astro::Button* btnLangEN = nullptr;
  astro::Button* btnLangES = nullptr;
  astro::Toggle* toSom = nullptr;
  astro::Toggle* toMusica = nullptr;
  astro::Toggle* toVib = nullptr;
  astro::GameObject* panelNiveis = nullptr;
  /// The settings panel's state machine: bool "up" (open) and bool "down" (closing).
  astro::Animator* panelConfAnimator = nullptr;
  astro::GameObject* panelCreditos = nullptr;

  /// Further labels of the menu's panels and the keys they are translated from, after the
  /// seven labels above.
  std::vector<std::pair<astro::Text*, const char*>> outrosTextos;
  /// Labels drawn at one size, group by group (the settings' rows, the controls' names), sized
  /// when the settings panel first opens.
  std::vector<std::vector<std::pair<astro::Text*, const char*>>> rotulosDeUmTamanho;
  /// The settings' controls rows: while they wait for a key, Escape is theirs.
  ajustesDosControles* teclas = nullptr;
  bool rotulosIgualados = false;
  /// The level slots of panelNiveis, level 1 first: each shows its number when the level is
  /// unlocked and the lock otherwise.
  std::vector<astro::GameObject*> niveis;
  /// Shown for a moment under the level slots when a locked one is pressed.
  astro::Text* tNivelBloqueado = nullptr;
  /// What the menu shows from its second frame on: at the start of a run in a window the first
  /// frame is only the sky, drawn before any picture has been decoded.
  std::vector<astro::GameObject*> adiados;

  void start() override;
  /// Escape closes the open panel, or, with none open, quits the application.
  void update() override;

  void btnJogar();
  astro::Sequence carregaCena(std::string cena);
  void toggleNiveis();
  /// A level slot of panelNiveis pressed: an unlocked level opens, a locked one says so.
  void abreNivel(int nivel);
  /// Opens or closes the settings panel; closing applies the music setting.
  void toggleConfig();
  /// Sets the switches from the stored settings and selects the stored language's button.
  astro::Sequence preencheConf();
  void toggleLanguage(const std::string& LANG);
  void traduzInterface();
  /// Stores the toggle's state, 1 or 0, under the stored-setting key config.
  void ToggleValueChanged(astro::Toggle* change, const std::string& config);
  void openCreditos();
  void closeCreditos();
  void avaliar();
  void instagram();
  void maisJogos();
  void conquistas();
  void ranking();
  void IniciaPlayGames();
  void LoginPlayGames();

 private:
  astro::Sequence mostraAdiados();
  void mostraNiveis(const ListaProgresso& fases);
  astro::Sequence avisaBloqueado(int nivel);
  void marcaIdioma();

  Kovani::I18n* i18n = nullptr;
  int _firstOpen = 0;
  std::vector<bool> niveisAbertos;  ///< by level, level 1 first, as the panel shows them
  SequenceId avisoAtual = 0;
};
