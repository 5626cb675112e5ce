// The settings panel's rows for the controls: the on-screen controls shown or hidden, their size
// and their opacity, and the keyboard key of each action, each stored at once. The rows show the
// stored values whenever the panel opens.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Behaviour.h"
#include "platform/input/KeyBindings.h"

namespace astro {
class Input;
class Text;
class Toggle;
}  // namespace astro

class ajustesDosControles : public astro::Behaviour {
 public:
  astro::Toggle* toControles = nullptr;
  astro::Text* tValorTamanho = nullptr;
  astro::Text* tValorOpacidade = nullptr;

  /// The labels of the actions' keys, in the order of astro::Action, and the line under them
  /// that says why a key was refused.
  std::array<astro::Text*, astro::KeyBindings::kActions> tTeclas{};
  astro::Text* tAvisoTeclas = nullptr;

  /// The stored keys of the actions; the defaults when none are stored.
  static astro::KeyBindings teclasGuardadas();
  /// Gives the input the stored keys (at start-up and after every change).
  static void aplicaTeclasGuardadas(astro::Input& entrada);

  /// The panel opened: the rows take the stored values.
  void onEnable() override;
  void preenche();
  void update() override;

  /// The action's button: the next key pressed becomes its key (Escape gives up).
  void mudaTecla(astro::Action acao);
  /// Back to the default keys of every action.
  void restauraTeclas();
  /// A key is awaited, or the wait ended this frame: Escape is the panel's, not the menu's.
  bool usaEscape() const;

  /// The switch: stores 1 or 0 under "controlesTela".
  void toggleControles(bool ligado);
  void diminuiTamanhoControles() { mudaTamanho(-1); }
  void aumentaTamanhoControles() { mudaTamanho(1); }
  void diminuiOpacidadeControles() { mudaOpacidade(-1); }
  void aumentaOpacidadeControles() { mudaOpacidade(1); }

 private:
  void terminaEspera();
  void mudaTamanho(int passos);
  void mudaOpacidade(int passos);

  int esperando_ = -1;             // the action awaiting its key, -1 when none
  std::uint64_t fimDaEspera_ = 0;  // the frame the last wait ended, plus one (0: none yet)
};
