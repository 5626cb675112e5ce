// The base of buttons and toggles: interactable or not, tinted by its state (normal, hovered,
// pressed, selected, disabled), selectable from the keyboard and gamepad, pressable by name.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Pressable.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace astro {

/// Multipliers for the target graphic's colour in each state.
struct ColorBlock {
  glm::vec4 normal{1.0f};
  glm::vec4 highlighted{0.92f, 0.92f, 0.92f, 1.0f};
  glm::vec4 pressed{0.75f, 0.75f, 0.75f, 1.0f};
  glm::vec4 selected{1.0f, 0.86f, 0.45f, 1.0f};
  glm::vec4 disabled{0.6f, 0.6f, 0.6f, 0.5f};
};

class Selectable : public Component,
                   public Pressable,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  /// Automatic: reachable with arrows, Tab and the gamepad. None: only by pointer and by name.
  enum class Navigation { Automatic, None };

  Navigation navigation = Navigation::Automatic;
  ColorBlock colors;

  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  /// Interactable, on, and on an object shown in the hierarchy.
  bool isInteractable() const { return interactable_ && isActiveAndEnabled(); }

  /// The graphic its state tints; by default the graphic on its own object.
  void setTargetGraphic(Graphic* graphic) { target_ = graphic; }
  Graphic* targetGraphic() const;

  /// Gives it the interface's selection (the keyboard and gamepad then start from it).
  void select();
  bool isSelected() const;

  /// The keyboard's Return or the gamepad's A on the selected one.
  virtual void submit() = 0;

  /// Sets the target graphic's tint from the present state.
  void applyTint();

  void onPointerDown(const UiPointer&) override;
  void onPointerUp(const UiPointer&) override;
  /// Whether a pointer is over it.
  bool hovered() const { return hovered_; }
  void onPointerEnter(const UiPointer&) override { hovered_ = true; }
  void onPointerExit(const UiPointer&) override { hovered_ = false; }
  void onDisable() override;

 private:
  Handle<Graphic> target_;
  bool interactable_ = true;
  bool hovered_ = false;
  int pressedPointers_ = 0;
};

}  // namespace astro
