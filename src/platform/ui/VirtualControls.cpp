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
  pointers_.insert(p.pointer);
  publish();
}

void VirtualButton::onPointerUp(const UiPointer& p) {
  pointers_.erase(p.pointer);
  publish();
}

void VirtualButton::onDisable() {
  if (pointers_.empty()) return;
  pointers_.clear();
  publish();
}

void VirtualButton::publish() {
  if (auto* image = gameObject().getComponent<Image>()) image->color = held() ? kHeldFill : kFill;
  Input& input = scene().engine().input();
  if (input.controls().isAxis(control_)) {
    if (auto* controls = gameObject().getComponentInParent<VirtualControls>()) controls->publishAxis(control_);
  } else {
    input.setButton(Input::Source::Virtual, control_, held());
  }
}

void VirtualControls::publishAxis(const std::string& axis) {
  float v = 0;
  for (VirtualButton* b : gameObject().getComponentsInChildren<VirtualButton>(true)) {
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
  if (forced_ >= 0) return forced_ == 1;
  return SDL_GetNumTouchDevices() > 0;
}

void VirtualControls::refreshVisibility() {
  Transform* group = transform().find("virtualButtons");
  if (!group) return;
  bool want = shown();
  if (group->gameObject().activeSelf() != want) group->gameObject().setActive(want);
}

}  // namespace astro
