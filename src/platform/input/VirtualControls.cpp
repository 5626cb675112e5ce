// Building and driving the on-screen controls.
#include "platform/input/VirtualControls.h"

#include <SDL.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace astro {

namespace {
constexpr int kSortOrder = 500;        // above every interface of the level
constexpr float kButtonSize = 150.0f;  // canvas units
constexpr float kEdgeMargin = 40.0f;
constexpr float kGap = 30.0f;
constexpr glm::vec4 kFill{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 kHeldFill{1.0f, 1.0f, 1.0f, 0.38f};
constexpr glm::vec4 kOutline{1.0f, 1.0f, 1.0f, 0.55f};
}  // namespace

// Pointers are kept as a set, so with two fingers on one button it stays held until both have
// gone.
void VirtualButton::onPointerDown(const UiPointer& p) {
  pointers_.insert(p.pointer);
  publish();
}

void VirtualButton::onPointerUp(const UiPointer& p) {
  pointers_.erase(p.pointer);
  slid_.erase(p.pointer);
  publish();
  // The up arrives at the button that was pressed, so the parent must clear this pointer from the
  // others; without it, a finger pressed on fire and lifted over jump would leave jump held.
  if (auto* controls = gameObject().getComponentInParent<VirtualControls>()) controls->releaseSlid(p.pointer);
}

void VirtualButton::onPointerEnter(const UiPointer& p) {
  if (control_ == "Horizontal" || holds(p.pointer)) return;  // sliding never turns the run around
  auto* controls = gameObject().getComponentInParent<VirtualControls>();
  // Entering counts only for a pointer that already holds one of the controls, so a hovering mouse
  // or a drag begun elsewhere presses nothing.
  if (!controls || !controls->holds(p.pointer)) return;
  pointers_.insert(p.pointer);
  slid_.insert(p.pointer);
  publish();
}

void VirtualButton::onPointerExit(const UiPointer& p) {
  releaseSlid(p.pointer);
}

void VirtualButton::releaseSlid(int pointer) {
  // Only a pointer that slid on is in slid_, so one that went down here stops at this line and
  // keeps the button held even after leaving it.
  if (!slid_.erase(pointer)) return;
  pointers_.erase(pointer);
  publish();
}

void VirtualButton::onDisable() {
  slid_.clear();
  // A button hidden while held must publish its release, or the virtual source would keep it
  // pressed; one that was not held has nothing to report.
  if (pointers_.empty()) return;
  pointers_.clear();
  publish();
}

void VirtualButton::publish() {
  if (auto* image = gameObject().getComponent<Image>()) image->color = held() ? kHeldFill : kFill;
  Input& input = scene().engine().input();
  if (control_ == "Horizontal") {
    // Left and right share one axis, so neither may write it alone; the parent adds up both.
    if (auto* controls = gameObject().getComponentInParent<VirtualControls>()) controls->publishAxis();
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

void VirtualControls::publishAxis() {
  float h = 0;
  for (VirtualButton* b : gameObject().getComponentsInChildren<VirtualButton>(true)) {
    // With both arrows held, -1 and +1 add up to 0 and the player stands still.
    if (b->control() == "Horizontal" && b->held()) h += b->value();
  }
  scene().engine().input().setAxis(Input::Source::Virtual, "Horizontal", h);
}

VirtualControls& VirtualControls::create(Scene& scene) {
  GameObject& root = ui::createCanvas(scene, "virtualControls", {1280.0f, 720.0f}, kSortOrder);
  root.getComponent<Canvas>()->arrowsStartSelection = false;
  GameObject& group = ui::createRect(root, "virtualButtons", ui::Layout::stretch());
  struct Control {
    const char* name;
    const char* glyph;
    const char* control;
    float value;
    glm::vec2 anchor;
    glm::vec2 offset;
  };
  // Neighbours are 150 + 30 = 180 units apart: left starts at 40 and right at 220 from one side,
  // with jump at -40 and fire at -220 from the other.
  const float step = kButtonSize + kGap;
  const Control controls[] = {
      {"virtualLeft", "\xE2\x97\x80", "Horizontal", -1.0f, {0, 0}, {kEdgeMargin, kEdgeMargin}},         // ◀
      {"virtualRight", "\xE2\x96\xB6", "Horizontal", 1.0f, {0, 0}, {kEdgeMargin + step, kEdgeMargin}},  // ▶
      {"virtualFire", "\xE2\x97\x8F", "Fire1", 1.0f, {1, 0}, {-kEdgeMargin - step, kEdgeMargin}},       // ●
      {"virtualJump", "\xE2\x96\xB2", "Jump", 1.0f, {1, 0}, {-kEdgeMargin, kEdgeMargin}},               // ▲
  };
  for (const Control& s : controls) {
    Image& image = ui::createImage(group, s.name, ui::Layout::at(s.anchor, s.offset, {kButtonSize, kButtonSize}));
    image.color = kFill;
    image.outlineWidth = 4.0f;
    image.outlineColor = kOutline;
    image.gameObject().addComponent<VirtualButton>(s.control, s.value);
    Text& glyph = ui::createText(image.gameObject(), std::string(s.name) + "Glyph", ui::Layout::stretch(), s.glyph, 64);
    glyph.color = kOutline;
  }
  // The component goes on the root, not on the group that refreshVisibility() switches off, so
  // hiding the buttons does not switch off the object that must show them again.
  return root.addComponent<VirtualControls>();
}

bool VirtualControls::shown() const {
  // forced_ is -1 for the automatic rule, 0 for hidden and 1 for shown.
  if (forced_ >= 0) return forced_ == 1;
  return SDL_GetNumTouchDevices() > 0 || Settings::instance().getInt(kSetting) == 1;
}

void VirtualControls::refreshVisibility() {
  Transform* group = transform().find("virtualButtons");
  if (!group) return;
  bool want = shown();
  // This is reached on each update, so the group is switched only when its state really changes.
  if (group->gameObject().activeSelf() != want) group->gameObject().setActive(want);
}

}  // namespace astro
