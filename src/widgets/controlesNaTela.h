// The on-screen controls over a level, drawn with the interface art: left and right at the lower
// left, fire and jump at the lower right. They show as the player chose in the settings, and when
// the player made no choice, on touch screens, once a touch is seen, and once the mouse presses
// the level itself (a player with only a mouse). Their size and opacity
// are settings too. They give way while a panel is open.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Behaviour.h"
#include "widgets/toquesVistos.h"

namespace astro {
class Image;
class Input;
class Scene;
class VirtualButton;
class VirtualControls;
}  // namespace astro

namespace telas {

/// The size setting's range and step, percent of the normal size.
inline constexpr int kTamanhoMinimo = 60, kTamanhoMaximo = 160, kTamanhoPadrao = 100, kPassoDoTamanho = 10;
/// The opacity setting's range and step, percent.
inline constexpr int kOpacidadeMinima = 20, kOpacidadeMaxima = 100, kOpacidadePadrao = 70, kPassoDaOpacidade = 10;

/// Whether the on-screen controls show: the stored choice, or with none, whether this device has
/// a touch screen or a touch has been seen in this run.
bool controlesLigados();
/// The stored size and opacity, within their ranges (their defaults when absent).
int tamanhoDosControles();
int opacidadeDosControles();
/// Where the on-screen buttons of one side go on a canvas of that width (canvas units, from the
/// lower corner inwards): within the outer 15 % of the width, side by side where two fit abreast,
/// otherwise the inner one stepped up. At most the size setting's side, smaller when the column is
/// narrower.
struct ArranjoDosControles {
  float lado = 0.0f;
  glm::vec2 deFora{0.0f};    // the corner button: left, or jump on the right
  glm::vec2 deDentro{0.0f};  // the inner one: right, or fire on the right
};
ArranjoDosControles arranjaControles(float larguraDoCanvas, int tamanho);

}  // namespace telas

class controlesNaTela : public astro::Behaviour {
 public:
  struct Botao {
    astro::VirtualButton* botao = nullptr;
    astro::Image* arte = nullptr;
    std::string quadro;  // the art's frame name, without "_pressionado"
    bool apertado = false;
  };
  std::array<Botao, 4> botoes{};
  astro::VirtualControls* controles = nullptr;

  void start() override { aplica(); }
  /// Shows or hides them, applies size and opacity, and shows a held button pressed.
  void update() override {
    notaCliqueNoMundo();
    aplica();
  }

 private:
  void notaCliqueNoMundo();
  void aplica();
  int tamanho_ = -1;
  float largura_ = -1.0f;
};

/// Builds the controls' canvas "virtualControls" with "virtualLeft", "virtualRight", "virtualJump"
/// and "virtualFire", feeding the on-screen input names.
controlesNaTela& criaControlesNaTela(astro::Scene& scene);
