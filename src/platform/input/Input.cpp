// Named input state, merged over its sources, with "pressed this frame" latched per frame.
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace astro {

namespace {
constexpr int idx(Input::Source s) { return static_cast<int>(s); }
constexpr int idx(Input::View v) { return static_cast<int>(v); }
constexpr float kPressedThreshold = 0.5f;
}  // namespace

Input::Input() {
  for (const char* n : {"Horizontal", "Vertical", "Jump", "Fire1"}) entry(controls_, n);
  for (const char* n : {"Escape"}) entry(keys_, n);
}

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
    float v = e.pulse[idx(s)] ? 1.0f : e.value[idx(s)];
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
  const Entry* e = find(controls_, name);
  return e ? std::clamp(viewValue(*e, view), -1.0f, 1.0f) : 0.0f;
}

bool Input::getButton(std::string_view name, View view) const {
  const Entry* e = find(controls_, name);
  return e && e->now[idx(view)];
}

bool Input::getButtonDown(std::string_view name, View view) const {
  const Entry* e = find(controls_, name);
  return e && e->now[idx(view)] && !e->prev[idx(view)];
}

bool Input::getButtonUp(std::string_view name, View view) const {
  const Entry* e = find(controls_, name);
  return e && !e->now[idx(view)] && e->prev[idx(view)];
}

bool Input::getKey(std::string_view name) const {
  const Entry* e = find(keys_, name);
  return e && e->now[0];
}

bool Input::getKeyDown(std::string_view name) const {
  const Entry* e = find(keys_, name);
  return e && e->now[0] && !e->prev[0];
}

void Input::setAxis(Source source, std::string_view name, float value) {
  entry(controls_, name).value[idx(source)] = value;
}

void Input::setButton(Source source, std::string_view name, bool held) {
  entry(controls_, name).value[idx(source)] = held ? 1.0f : 0.0f;
}

void Input::pressButton(Source source, std::string_view name) { entry(controls_, name).pulse[idx(source)] = true; }

void Input::setKey(std::string_view name, bool held) {
  entry(keys_, name).value[idx(Source::Device)] = held ? 1.0f : 0.0f;
}

void Input::pressKey(std::string_view name) { entry(keys_, name).pulse[idx(Source::Device)] = true; }

void Input::releaseAll(Source source) {
  for (auto* list : {&controls_, &keys_}) {
    for (auto& e : *list) e.value[idx(source)] = 0.0f;
  }
}

void Input::latch(std::vector<Entry>& list, const Input& self) {
  for (auto& e : list) {
    for (View v : {View::Device, View::Virtual}) {
      e.prev[idx(v)] = e.now[idx(v)];
      e.now[idx(v)] = std::fabs(self.viewValue(e, v)) >= kPressedThreshold;
    }
    // A one-frame press has been seen by this frame; it is released in the next.
    std::fill(std::begin(e.pulse), std::end(e.pulse), false);
  }
}

void Input::beginFrame() {
  latch(controls_, *this);
  latch(keys_, *this);
}

void Input::handleEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
  if (event.key.repeat) return;
  bool down = event.type == SDL_KEYDOWN;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  switch (event.key.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE: setKey("Escape", down); break;
    case SDL_SCANCODE_LEFT: case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_A: case SDL_SCANCODE_D: {
      float h = 0;
      if (keys[SDL_SCANCODE_LEFT] || keys[SDL_SCANCODE_A]) h -= 1;
      if (keys[SDL_SCANCODE_RIGHT] || keys[SDL_SCANCODE_D]) h += 1;
      setAxis(Source::Device, "Horizontal", h);
      break;
    }
    case SDL_SCANCODE_SPACE: case SDL_SCANCODE_UP: case SDL_SCANCODE_W:
      setButton(Source::Device, "Jump",
                keys[SDL_SCANCODE_SPACE] || keys[SDL_SCANCODE_UP] || keys[SDL_SCANCODE_W]);
      break;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_J: case SDL_SCANCODE_X:
      setButton(Source::Device, "Fire1", keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_J] || keys[SDL_SCANCODE_X]);
      break;
    default: {
      const char* keyName = SDL_GetScancodeName(event.key.keysym.scancode);
      if (keyName && *keyName) setKey(keyName, down);
    }
  }
}

}  // namespace astro
