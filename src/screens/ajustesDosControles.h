// The settings panel's rows for the on-screen controls: shown or hidden, their size and their
// opacity, each stored at once. The rows show the stored values whenever the panel opens.
#pragma once

#include "platform/engine/Behaviour.h"

namespace astro {
class Text;
class Toggle;
}  // namespace astro

class ajustesDosControles : public astro::Behaviour {
 public:
  astro::Toggle* toControles = nullptr;
  astro::Text* tValorTamanho = nullptr;
  astro::Text* tValorOpacidade = nullptr;

  /// The panel opened: the rows take the stored values.
  void onEnable() override { preenche(); }
  void preenche();

  /// The switch: stores 1 or 0 under "controlesTela".
  void toggleControles(bool ligado);
  void diminuiTamanhoControles() { mudaTamanho(-1); }
  void aumentaTamanhoControles() { mudaTamanho(1); }
  void diminuiOpacidadeControles() { mudaOpacidade(-1); }
  void aumentaOpacidadeControles() { mudaOpacidade(1); }

 private:
  void mudaTamanho(int passos);
  void mudaOpacidade(int passos);
};
