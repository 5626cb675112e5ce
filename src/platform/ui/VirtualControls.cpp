// Driving the on-screen controls.
#include "platform/ui/VirtualControls.h"

#include <SDL.h>
#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"

namespace astro {

namespace {
// A button's own picture, when it has one, brightens while held.
constexpr glm::vec4 kFill{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 kHeldFill{1.0f, 1.0f, 1.0f, 0.38f};
}  // namespace

void VirtualButton::onPointerDown(const UiPointer& p) {
  // Pointers are kept by id in a set, so two fingers on one button keep it held until both have
  // lifted.
  pointers_.insert(p.pointer);
  publish();
}

void VirtualButton::onPointerUp(const UiPointer& p) {
  pointers_.erase(p.pointer);
  slid_.erase(p.pointer);
  publish();
  // The group visits every button, this one included; here the pointer has already left slid_, so
  // that visit returns at once.
  if (auto* controls = gameObject().getComponentInParent<VirtualControls>()) controls->releaseSlid(p.pointer);
}

void VirtualButton::onPointerEnter(const UiPointer& p) {
  // Sliding never turns the run around: only buttons, not an axis, take a sliding pointer.
  if (holds(p.pointer) || scene().engine().input().controls().isAxis(control_)) return;
  auto* controls = gameObject().getComponentInParent<VirtualControls>();
  // A mouse that only hovers holds no control and stops here; the pointer must already be pressing
  // something in the same group.
  if (!controls || !controls->holds(p.pointer)) return;
  pointers_.insert(p.pointer);
  slid_.insert(p.pointer);
  publish();
}

void VirtualButton::onPointerExit(const UiPointer& p) {
  releaseSlid(p.pointer);
}

void VirtualButton::releaseSlid(int pointer) {
  // A pointer pressed here is not in slid_, so a finger that drifts off its own button keeps
  // holding it until it lifts.
  if (!slid_.erase(pointer)) return;
  pointers_.erase(pointer);
  publish();
}

void VirtualButton::onDisable() {
  slid_.clear();
  // A button nobody holds has nothing to take back, so it publishes nothing on being disabled.
  if (pointers_.empty()) return;
  pointers_.clear();
  publish();
}

// Called after each change to pointers_. A plain button writes its own state, while an axis is
// shared by several buttons, so the group works it out from all of them.
void VirtualButton::publish() {
  if (auto* image = gameObject().getComponent<Image>()) image->color = held() ? kHeldFill : kFill;
  Input& input = scene().engine().input();
  if (input.controls().isAxis(control_)) {
    if (auto* controls = gameObject().getComponentInParent<VirtualControls>()) controls->publishAxis(control_);
  } else {
    input.setButton(Input::Source::Virtual, control_, held());
  }
}

bool VirtualControls::holds(int pointer) const {
  for (VirtualButton* b : gameObject().getComponentsInChildren<VirtualButton>(true)) {
    if (b->holds(pointer)) return true;
  }
  return false;
}

void VirtualControls::releaseSlid(int pointer) {
  for (VirtualButton* b : gameObject().getComponentsInChildren<VirtualButton>(true)) b->releaseSlid(pointer);
}

void VirtualControls::publishAxis(const std::string& axis) {
  float v = 0;
  for (VirtualButton* b : gameObject().getComponentsInChildren<VirtualButton>(true)) {
    // Opposite buttons cancel: with -1 and +1 both held the axis is 0, and letting go of the -1
    // button publishes +1.
    if (b->control() == axis && b->held()) v += b->value();
  }
  scene().engine().input().setAxis(Input::Source::Virtual, axis, v);
}

VirtualButton* VirtualControls::addButton(GameObject& object, const ControlsTable& controls) {
  for (const auto& b : controls.onScreen) {
    if (b.object == object.name) return &object.addComponent<VirtualButton>(b.control, b.value);
  }
  log::error(fmt::format("ON-SCREEN BUTTON \"{}\" is not in the game's controls table", object.name));
  return nullptr;
}

bool VirtualControls::shown() const {
  // forced_ is -1 for automatic, 0 for hidden and 1 for shown; only the automatic case asks SDL
  // for touch devices.
  if (forced_ >= 0) return forced_ == 1;
  return SDL_GetNumTouchDevices() > 0;
}

void VirtualControls::refreshVisibility() {
  Transform* group = transform().find("virtualButtons");
  if (!group) return;
  bool want = shown();
  // This runs on every update, so the group is switched only when its state differs from the
  // wanted one.
  if (group->gameObject().activeSelf() != want) group->gameObject().setActive(want);
}

}  // namespace astro
