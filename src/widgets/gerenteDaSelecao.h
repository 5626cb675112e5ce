// The keyboard and gamepad selection of a screen: every screen starts with a button chosen, every
// panel that opens takes the selection (and keeps the arrows inside it) and gives it back when it
// closes, and the chosen button wears a gold frame so the player sees what Enter or A will press.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Handle.h"

namespace astro {
class Image;
class Scene;
class Selectable;
}  // namespace astro

/// Marks a panel (or banner) whose buttons take the selection while it is shown. The topmost
/// shown layer (by its canvas's order, then the order it was made in) holds the arrows.
class camadaDeSelecao : public astro::Component {
 public:
  /// What it selects when it opens; empty: what is already selected in it, else its first button
  /// in reading order.
  astro::Handle<astro::Selectable> primeiro;
  /// A modal layer covers the play (a panel): the on-screen controls and the tutorial give way
  /// to it. The tutorial's banner is the one layer that is not.
  bool modal = true;

  camadaDeSelecao();
  /// The order layers were made in: of two on one canvas, the later one is on top.
  unsigned long ordem() const { return ordem_; }
  /// Every layer of every live scene, shown or not (a small list, kept so that nothing needs to
  /// walk all of a scene's objects each frame).
  static const std::vector<astro::Handle<camadaDeSelecao>>& todas();

 private:
  unsigned long ordem_;
};

/// Whether a modal layer (a panel) is shown in the scene.
bool painelModalAberto(const astro::Scene& scene);

class gerenteDaSelecao : public astro::Behaviour {
 public:
  /// The screen's own choice while no layer is open (the play button, the last level reached).
  std::function<astro::Selectable*()> padraoDaTela;
  /// The gold frame, on a canvas of its own above every screen.
  astro::Image* moldura = nullptr;

  /// Follows the layers opening and closing, then places the frame on the selected button.
  void lateUpdate() override;

 private:
  struct Aberta {
    astro::Handle<camadaDeSelecao> camada;
    astro::Handle<astro::Selectable> voltaPara;  // selected when it opened
  };
  std::vector<camadaDeSelecao*> camadasMostradas() const;
  void seleciona(astro::Selectable* s);
  void selecionaNaCamada(camadaDeSelecao* camada);
  void posicionaMoldura();

  std::vector<Aberta> abertas_;
  astro::Handle<astro::Selectable> selecionadoAntes_;  // at the end of the last frame
  bool iniciado_ = false;
};

/// Puts the selection keeper and its frame into a scene; padrao picks the screen's own default.
gerenteDaSelecao& criaGerenteDaSelecao(astro::Scene& scene, std::function<astro::Selectable*()> padrao = {});
/// Marks a panel as a selection layer.
camadaDeSelecao& marcaCamada(astro::GameObject& painel, astro::Selectable* primeiro = nullptr);
