// A list of rows inside a panel that scrolls when the rows are taller than its window: dragged
// by mouse or finger, and following the keyboard and gamepad selection so the chosen row is
// always in view. Rows are added from the top; anything added later (new settings, a longer list
// of achievements) simply makes the list longer.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiBuilder.h"

namespace astro {
class Image;
}

class listaRolavel : public astro::Behaviour,
                     public astro::BeginDragHandler,
                     public astro::DragHandler,
                     public astro::EndDragHandler {
 public:
  /// Room between rows, canvas units.
  float espaco = 0.0f;
  /// How far the up and down arrows (and the d-pad) scroll a list that holds no button, canvas
  /// units; 0 leaves the arrows alone.
  float passoDasSetas = 0.0f;
  /// How far a row must be inside the window to count as in view, canvas units.
  float margemDaSelecao = 12.0f;

  /// Adds a row of this height (canvas units) under the others, as wide as the list. Place the
  /// row's contents in it as children.
  astro::GameObject& adicionaLinha(std::string nome, float altura);

  /// The list's contents: a child of the window that moves up as the list scrolls.
  astro::GameObject* conteudo = nullptr;
  /// The thin bar at the window's right that shows where the view is; shown only when it scrolls.
  astro::Image* barra = nullptr;

  float rolagem() const { return rolagem_; }
  /// The furthest the list scrolls: the rows' height beyond the window's.
  float rolagemMaxima() const;
  /// Scrolls so that this far (canvas units from the top of the rows) is at the window's top.
  void rolaPara(float y);

  /// Keeps the selected row in view and places the bar.
  void lateUpdate() override;
  void onBeginDrag(const astro::UiPointer& p) override;
  void onDrag(const astro::UiPointer& p) override;
  void onEndDrag(const astro::UiPointer&) override {}

 private:
  float escala() const;
  void seguirSelecao();
  void rolaComSetas();
  void posicionaBarra();

  float altura_ = 0.0f;
  float rolagem_ = 0.0f;
  float rolagemNoInicio_ = 0.0f;
};

/// A scrolling list in a panel: its window (named nome) clips the rows to its rectangle.
listaRolavel& criaListaRolavel(astro::GameObject& pai, std::string nome, const astro::ui::Layout& layout);
