// Named input state, merged over its sources, with "pressed this frame" latched per frame (taps
// quicker than a frame included); the frame's pointer events and menu navigation.
#include "platform/input/Input.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/input/detail/DeviceInput.h"

namespace astro {

namespace {
// Merges device, on-screen and scripted input into per-frame states of named controls and keys.
// Setters write a source's held value or a one-frame tap into an entry; beginFrame latches both
// into now and anew for each view, button and key queries compare those with prev, and endFrame
// moves now to prev and clears the taps. Axis reads skip the latch and merge the sources when
// asked. A tap fed after the frame's last latch is cleared by endFrame before a button query can
// see it.
constexpr int idx(Input::Source s) {
  return static_cast<int>(s);
}
constexpr int idx(Input::View v) {
  return static_cast<int>(v);
}
// Compared with magnitudes, so an axis at -0.5 counts as held just as one at 0.5 does.
constexpr float kPressedThreshold = 0.5f;
}  // namespace

// devices_ is declared last, so the entry lists and bindings already exist when DeviceInput
// receives this reference.
Input::Input() : devices_(std::make_unique<DeviceInput>(*this)) {
  for (const char* n : {"Escape"}) entry(keys_, n);
}

void Input::setControls(ControlsTable table) {
  table_ = std::move(table);
  // Drops held, tapped and latched state of the previous controls; keys_ keeps its own.
  controls_.clear();
  for (const auto* list : {&table_.axes, &table_.buttons}) {
    for (const auto& name : *list) entry(controls_, name);
  }
  // Goes back to the table's default bindings, so stored ones must be given through setKeyBindings
  // after this call.
  bindings_ = KeyBindings(table_);
  devices_->setControls(table_);
}

void Input::undeclared(std::string_view name) const {
  if (std::find(undeclaredSeen_.begin(), undeclaredSeen_.end(), name) != undeclaredSeen_.end()) return;
  // Remembered before the error is raised, so a name queried each frame is reported once.
  undeclaredSeen_.emplace_back(name);
  log::error(fmt::format("INPUT \"{}\" is no control of the game's table ({})", name, table_.names()));
  assert(!"a control the game's table does not declare");
}

const Input::Entry* Input::control(std::string_view name) const {
  if (const Entry* e = find(controls_, name)) return e;
  undeclared(name);
  return nullptr;
}

Input::Entry* Input::declared(std::string_view name) {
  if (table_.declares(name)) return &entry(controls_, name);
  undeclared(name);
  return nullptr;
}

Input::~Input() = default;

// Finds or adds the entry. The reference holds only until another name is added to the list, since
// push_back may move the entries.
Input::Entry& Input::entry(std::vector<Entry>& list, std::string_view name) {
  for (auto& e : list) {
    if (e.name == name) return e;
  }
  list.push_back(Entry{std::string(name)});
  return list.back();
}

const Input::Entry* Input::find(const std::vector<Entry>& list, std::string_view name) const {
  for (const auto& e : list) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

float Input::viewValue(const Entry& e, View view) const {
  // The source with the largest magnitude wins, so opposite sources do not cancel out.
  float best = 0;
  auto consider = [&](Source s) {
    // The larger of tap and held value counts: a button let go before the latch has value 0 but
    // tap 1, and still reads 1.
    float v = std::fabs(e.tap[idx(s)]) > std::fabs(e.value[idx(s)]) ? e.tap[idx(s)] : e.value[idx(s)];
    // Strictly greater, so on a tie the source considered first stays: script 1 against device -1
    // gives 1.
    if (std::fabs(v) > std::fabs(best)) best = v;
  };
  consider(Source::Script);
  if (view == View::Device) {
    consider(Source::Device);
  } else {
    consider(Source::Virtual);
    if (deviceFeedsVirtual_) consider(Source::Device);
  }
  return best;
}

float Input::getAxis(std::string_view name, View view) const {
  const Entry* e = control(name);
  return e ? std::clamp(viewValue(*e, view), -1.0f, 1.0f) : 0.0f;
}

bool Input::getButton(std::string_view name, View view) const {
  const Entry* e = control(name);
  return e && e->now[idx(view)];
}

bool Input::getButtonDown(std::string_view name, View view) const {
  const Entry* e = control(name);
  // anew catches a release and new press between two latches: now and prev are both true then, yet
  // it is a fresh press. getButtonUp reports nothing in that case.
  return e && e->now[idx(view)] && (!e->prev[idx(view)] || e->anew[idx(view)]);
}

bool Input::getButtonUp(std::string_view name, View view) const {
  const Entry* e = control(name);
  return e && !e->now[idx(view)] && e->prev[idx(view)];
}

bool Input::getKey(std::string_view name) const {
  const Entry* e = find(keys_, name);
  // Keys use only the device view, index 0. A key without an entry reads as released and raises no
  // fault, unlike a control.
  return e && e->now[0];
}

bool Input::getKeyDown(std::string_view name) const {
  const Entry* e = find(keys_, name);
  return e && e->now[0] && (!e->prev[0] || e->anew[0]);
}

void Input::feed(Entry& e, Source source, float value) {
  float& held = e.value[idx(source)];
  // Only the rise across the threshold sets the tap, so repeated "held" calls make no new press,
  // and a release leaves the tap for the latch.
  if (std::fabs(held) < kPressedThreshold && std::fabs(value) >= kPressedThreshold) e.tap[idx(source)] = value;
  held = value;
}

// An axis is a position, not a press: a flick there and back within a frame moves nothing, and
// two opposite keys held at once stay at 0 from the first frame.
void Input::setAxis(Source source, std::string_view name, float value) {
  if (Entry* e = declared(name)) e->value[idx(source)] = value;
}

void Input::setButton(Source source, std::string_view name, bool held) {
  if (Entry* e = declared(name)) feed(*e, source, held ? 1.0f : 0.0f);
}

void Input::pressButton(Source source, std::string_view name) {
  if (Entry* e = declared(name)) e->tap[idx(source)] = 1.0f;
}

void Input::setKey(std::string_view name, bool held) {
  feed(entry(keys_, name), Source::Device, held ? 1.0f : 0.0f);
}

void Input::pressKey(std::string_view name) {
  entry(keys_, name).tap[idx(Source::Device)] = 1.0f;
}

bool Input::tapDeviceKey(std::string_view name) {
  return devices_->tapKey(std::string(name));
}

void Input::setKeyBindings(const KeyBindings& bindings) {
  // Unchanged bindings must leave here, or keys the player is holding would be released for
  // nothing.
  if (bindings == bindings_) return;
  bindings_ = bindings;
  devices_->keyboardReleased();
  devices_->padsRebound();
}

// Clears held values but not taps, so a press made this frame still counts once.
void Input::releaseAll(Source source) {
  for (auto* list : {&controls_, &keys_}) {
    for (auto& e : *list) e.value[idx(source)] = 0.0f;
  }
}

// Leaves tap and prev alone, so refresh can run it again in the same frame without losing a press.
void Input::latch(std::vector<Entry>& list, const Input& self) {
  for (auto& e : list) {
    const bool script = e.tap[idx(Source::Script)] != 0.0f;
    const bool device = e.tap[idx(Source::Device)] != 0.0f;
    const bool onScreen = e.tap[idx(Source::Virtual)] != 0.0f;
    e.anew[idx(View::Device)] = script || device;
    e.anew[idx(View::Virtual)] = script || onScreen || (self.deviceFeedsVirtual_ && device);
    for (View v : {View::Device, View::Virtual}) {
      e.now[idx(v)] = std::fabs(self.viewValue(e, v)) >= kPressedThreshold;
    }
  }
}

void Input::rollOver(std::vector<Entry>& list) {
  for (auto& e : list) {
    e.prev[0] = e.now[0];
    e.prev[1] = e.now[1];
    // With its tap gone and nothing held, a pressButton control latches as up next frame while
    // prev is true, which getButtonUp reports.
    std::fill(std::begin(e.tap), std::end(e.tap), 0.0f);
  }
}

void Input::beginFrame() {
  latch(controls_, *this);
  latch(keys_, *this);
}

void Input::endFrame() {
  rollOver(controls_);
  rollOver(keys_);
  pointerEvents_.clear();
  std::fill(std::begin(navPulse_), std::end(navPulse_), false);
}

void Input::handleEvent(const SDL_Event& event) {
  devices_->handle(event);
}

void Input::setFocus(bool focused) {
  // Only the change from focused to unfocused releases input; repeated calls with false do nothing
  // more.
  if (focused_ && !focused) devices_->focusLost();
  focused_ = focused;
}

std::vector<std::pair<std::string, float>> Input::controlValues() const {
  std::vector<std::pair<std::string, float>> values;
  values.reserve(controls_.size());
  for (const auto& e : controls_) {
    float best = 0;
    for (int s = 0; s < kSources; ++s) {
      // Covers all three sources whatever the view, and a nonzero tap replaces that source's held
      // value even when it is smaller, unlike in viewValue.
      float v = e.tap[s] != 0.0f ? e.tap[s] : e.value[s];
      if (std::fabs(v) > std::fabs(best)) best = v;
    }
    values.emplace_back(e.name, std::clamp(best, -1.0f, 1.0f));
  }
  return values;
}

bool Input::keyDownNow(std::string_view name) const {
  const Entry* e = find(keys_, name);
  // Reads the raw device state instead of now, so a key fed since the last latch already shows.
  return e && (e->tap[idx(Source::Device)] != 0.0f || std::fabs(e->value[idx(Source::Device)]) >= kPressedThreshold);
}

std::vector<std::string> Input::gamepads() const {
  return devices_->gamepadNames();
}

bool Input::rumble(float strength, int milliseconds) {
  return devices_->rumble(strength, milliseconds);
}

void Input::pressNavigation(NavCommand command) {
  // The command's number is the index, so kNavCommands must cover every NavCommand value.
  navPulse_[static_cast<int>(command)] = true;
}

bool Input::navigationDown(NavCommand command) const {
  // Pulses are read directly and need no latch; the keys below count only in the frame they go
  // down.
  if (navPulse_[static_cast<int>(command)]) return true;
  const bool shift = getKey("Left Shift") || getKey("Right Shift");
  switch (command) {
    case NavCommand::Up:
      return getKeyDown("Up");
    case NavCommand::Down:
      return getKeyDown("Down");
    case NavCommand::Left:
      return getKeyDown("Left");
    case NavCommand::Right:
      return getKeyDown("Right");
    case NavCommand::Next:
      return getKeyDown("Tab") && !shift;
    case NavCommand::Previous:
      return getKeyDown("Tab") && shift;
    case NavCommand::Submit:
      return getKeyDown("Return") || getKeyDown("Keypad Enter");
  }
  return false;
}

}  // namespace astro
