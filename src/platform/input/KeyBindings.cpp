// Remappable keyboard keys, checked whenever they are read from the stored settings.
#include "platform/input/KeyBindings.h"

#include <SDL.h>

#include <algorithm>

namespace astro {

namespace {
constexpr std::array<const char*, KeyBindings::kActions> kNames{"left", "right", "jump", "fire", "pause"};

std::string keyName(int scancode) {
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  return name ? name : "";
}
}  // namespace

KeyBindings KeyBindings::defaults() {
  KeyBindings b;
  b.keys_[static_cast<int>(Action::Left)] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_A};
  b.keys_[static_cast<int>(Action::Right)] = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D};
  b.keys_[static_cast<int>(Action::Jump)] = {SDL_SCANCODE_SPACE, SDL_SCANCODE_W, SDL_SCANCODE_UP};
  b.keys_[static_cast<int>(Action::Fire)] = {SDL_SCANCODE_X, SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_LCTRL,
                                             SDL_SCANCODE_RCTRL};
  b.keys_[static_cast<int>(Action::Pause)] = {SDL_SCANCODE_ESCAPE};
  return b;
}

const char* KeyBindings::actionName(Action action) {
  return kNames[static_cast<int>(action)];
}

bool KeyBindings::does(Action action, int scancode) const {
  const auto& list = keys(action);
  return std::find(list.begin(), list.end(), scancode) != list.end();
}

std::optional<Action> KeyBindings::actionOf(int scancode) const {
  for (int a = 0; a < kActions; ++a) {
    if (does(static_cast<Action>(a), scancode)) return static_cast<Action>(a);
  }
  return std::nullopt;
}

bool KeyBindings::bind(Action action, int scancode, std::string& problem) {
  const std::string name = scancode > SDL_SCANCODE_UNKNOWN && scancode < SDL_NUM_SCANCODES ? keyName(scancode) : "";
  if (name.empty()) {
    problem = "a key without a name";
    return false;
  }
  if (scancode == SDL_SCANCODE_ESCAPE && action != Action::Pause) {
    problem = "Escape always goes back and pauses";
    return false;
  }
  if (auto other = actionOf(scancode); other && *other != action) {
    problem = "\"" + name + "\" is already the key of \"" + actionName(*other) + "\"";
    return false;
  }
  keys_[static_cast<int>(action)] = {scancode};
  return true;
}

nlohmann::json KeyBindings::toJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (int a = 0; a < kActions; ++a) {
    nlohmann::json list = nlohmann::json::array();
    for (int code : keys_[a]) list.push_back(keyName(code));
    out[kNames[a]] = std::move(list);
  }
  return out;
}

std::optional<KeyBindings> KeyBindings::fromJson(const nlohmann::json& stored, std::string& problem) {
  if (!stored.is_object() || stored.size() != kActions) {
    problem = "an object of the actions left, right, jump, fire and pause";
    return std::nullopt;
  }
  KeyBindings b;
  for (int a = 0; a < kActions; ++a) {
    auto it = stored.find(kNames[a]);
    if (it == stored.end() || !it->is_array() || it->empty() || it->size() > kMaxKeysPerAction) {
      problem = std::string("\"") + kNames[a] + "\" is not a list of one to eight keys";
      return std::nullopt;
    }
    for (const auto& name : *it) {
      if (!name.is_string() || name.get_ref<const std::string&>().size() > 40) {
        problem = std::string("\"") + kNames[a] + "\" holds a value that is not a key name";
        return std::nullopt;
      }
      const std::string& text = name.get_ref<const std::string&>();
      const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
      if (code == SDL_SCANCODE_UNKNOWN) {
        problem = "\"" + text + "\" is not a key";
        return std::nullopt;
      }
      if (code == SDL_SCANCODE_ESCAPE && a != static_cast<int>(Action::Pause)) {
        problem = "Escape is only for pause";
        return std::nullopt;
      }
      if (b.actionOf(code)) {
        problem = "\"" + text + "\" is used twice";
        return std::nullopt;
      }
      b.keys_[a].push_back(code);
    }
  }
  return b;
}

std::string KeyBindings::describe(Action action) const {
  std::string out;
  for (int code : keys(action)) out += (out.empty() ? "" : " / ") + keyName(code);
  return out;
}

}  // namespace astro
