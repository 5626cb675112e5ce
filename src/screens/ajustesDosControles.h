// The settings panel's rows for the controls: the on-screen controls shown or hidden, their size
// and their opacity, and the keyboard key and gamepad button of each action, each stored at once.
// The rows show the stored values whenever the panel opens.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/controlesDoJogo.h"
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

  /// The labels of the actions' keys and pad buttons, in the order of the controls table, and the
  /// line under them that says why a key or a button was refused.
  std::array<astro::Text*, controles::kAcoes> tTeclas{};
  std::array<astro::Text*, controles::kAcoes> tBotoes{};
  astro::Text* tAvisoTeclas = nullptr;

  /// The stored keys and buttons of the actions; the defaults for what is not stored.
  static astro::KeyBindings teclasGuardadas();
  /// Gives the input the stored keys and buttons (at start-up and after every change).
  static void aplicaTeclasGuardadas(astro::Input& entrada);

  /// The panel opened: the rows take the stored values.
  void onEnable() override;
  void preenche();
  void update() override;

  /// The action's key button: the next key pressed becomes its key (Escape or the pad's Back
  /// gives up).
  void mudaTecla(astro::Action acao);
  /// The action's pad button: the next gamepad button pressed becomes its button (Back or Escape
  /// gives up).
  void mudaBotao(astro::Action acao);
  /// Back to the default keys and buttons of every action.
  void restauraTeclas();
  /// A key or button is awaited, or the wait ended this frame: Escape is the panel's, not the
  /// menu's.
  bool usaEscape() const;

  /// The switch: stores 1 or 0 under "controlesTela".
  void toggleControles(bool ligado);
  void diminuiTamanhoControles() { mudaTamanho(-1); }
  void aumentaTamanhoControles() { mudaTamanho(1); }
  void diminuiOpacidadeControles() { mudaOpacidade(-1); }
  void aumentaOpacidadeControles() { mudaOpacidade(1); }

 private:
  void terminaEspera();
  void esperaTecla();
  void esperaBotao();
  /// Shows why the key or button was refused: the action that has it, or that it is reserved.
  void recusa(const std::string& nome, std::optional<astro::Action> outra);
  void mudaTamanho(int passos);
  void mudaOpacidade(int passos);

  int esperando_ = -1;             // the action awaiting its key or button, -1 when none
  bool esperaBotao_ = false;       // a pad button is awaited, not a key
  std::uint64_t fimDaEspera_ = 0;  // the frame the last wait ended, plus one (0: none yet)
};
