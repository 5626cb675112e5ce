// Remappable keyboard keys and gamepad buttons, checked whenever they are read from the stored
// settings. Both devices share the rules: no control twice, the device's own "back" only for
// pause, only controls with a name.
#include "platform/input/KeyBindings.h"

#include <SDL.h>

#include <algorithm>

namespace astro {

namespace {
// What the shared rules need to know of a device.
struct Device {
  std::string (*storedName)(int code);       // "" for a code without one
  // The -1 must hold for both devices, because fromJsonOf and the constructor take a negative code
  // as an unknown name.
  int (*fromName)(const std::string& name);  // -1 for no such control
  int back;                                  // the control that always goes back and pauses
  const char* backName;
  std::string (*label)(int code);  // the name shown to the player
  const char* noun;                // "key", "button"
  int system;                      // a control the system keeps for itself, -1 for none
};

std::string keyName(int code) {
  // The range is checked before the cast, so a number that is no scancode never reaches SDL as
  // one. bindIn takes the empty name as a refusal.
  if (code <= SDL_SCANCODE_UNKNOWN || code >= SDL_NUM_SCANCODES) return "";
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
  return name ? name : "";
}
// SDL ignores case here, so "escape" and "Escape" give the same key. Its unknown scancode is 0,
// which is turned into -1 to fit the shared rule.
int keyFromName(const std::string& name) {
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

std::string buttonName(int code) {
  // SDL treats the triggers as axes, so they have codes of this class and take their names from
  // the axis table. They are tested before the range check, which covers SDL's buttons only.
  if (code == KeyBindings::kLeftTrigger) return SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  if (code == KeyBindings::kRightTrigger) return SDL_GameControllerGetStringForAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  if (code < 0 || code >= SDL_CONTROLLER_BUTTON_MAX) return "";
  const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
  return name ? name : "";
}
int buttonFromName(const std::string& name) {
  // SDL's button lookup does not know axis names, so the triggers are matched first, by the same
  // names buttonName writes.
  if (name == buttonName(KeyBindings::kLeftTrigger)) return KeyBindings::kLeftTrigger;
  if (name == buttonName(KeyBindings::kRightTrigger)) return KeyBindings::kRightTrigger;
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

constexpr Device kKeyboard{keyName, keyFromName, SDL_SCANCODE_ESCAPE, "Escape", keyName, "key", -1};
// Here the stored name and the label differ: the left shoulder button is stored as "leftshoulder"
// and shown as "LB". Changing a label therefore leaves saved settings readable, while changing a
// stored name does not.
constexpr Device kGamepad{buttonName,
                          buttonFromName,
                          SDL_CONTROLLER_BUTTON_BACK,
                          "Back",
                          KeyBindings::buttonLabel,
                          "button",
                          SDL_CONTROLLER_BUTTON_GUIDE};

bool has(const std::vector<int>& list, int code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

// The position of a list is the action's number. If a code were in two lists, the earlier action
// would win.
std::optional<Action> actionIn(const KeyBindings::Lists& lists, int code) {
  for (size_t a = 0; a < lists.size(); ++a) {
    if (has(lists[a], code)) return static_cast<Action>(a);
  }
  return std::nullopt;
}

// What the stored forms and the checks need to know of the actions.
struct Names {
  // A reference, so a Names must not outlive the KeyBindings it was made from; the callers build
  // one for a single call.
  const std::vector<std::string>& names;
  Action back;
};

// Every check comes before the one write, so a refused control leaves the lists as they were and
// sets problem. On success the new control replaces the action's whole list: an action on Left and
// A that is bound to J keeps only J.
bool bindIn(KeyBindings::Lists& lists, const Names& n, const Device& device, Action action, int code,
            std::string& problem) {
  const std::string name = device.storedName(code);
  // The system's control is tested apart from the name, because Guide does have one.
  if (name.empty() || code == device.system) {
    problem = std::string("a ") + device.noun + " the game cannot use";
    return false;
  }
  if (code == device.back && action != n.back) {
    problem = std::string(device.backName) + " always goes back and pauses";
    return false;
  }
  // A control the action already has is accepted, which narrows its list to that control.
  if (auto other = actionIn(lists, code); other && *other != action) {
    problem = "\"" + device.label(code) + "\" is already the " + device.noun + " of \"" +
              n.names[static_cast<size_t>(*other)] + "\"";
    return false;
  }
  lists[static_cast<size_t>(action)] = {code};
  return true;
}

// Writes names rather than codes, in the form fromJsonOf reads: an object with one list for each
// action, such as "jump": ["Space", "W"].
nlohmann::json toJsonOf(const KeyBindings::Lists& lists, const Names& n, const Device& device) {
  nlohmann::json out = nlohmann::json::object();
  for (size_t a = 0; a < lists.size(); ++a) {
    nlohmann::json list = nlohmann::json::array();
    for (int code : lists[a]) list.push_back(device.storedName(code));
    out[n.names[a]] = std::move(list);
  }
  return out;
}

// "left, right, jump, fire and pause".
std::string listed(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    // The first name gets no separator, even when it is also the last: one name stays alone, two
    // give "left and right", three give "left, right and jump".
    out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return out;
}

// Fills a list of its own and returns it only when everything passed, so a fault halfway through
// changes nothing the caller holds.
std::optional<KeyBindings::Lists> fromJsonOf(const nlohmann::json& stored, const Names& n, const Device& device,
                                             std::string& problem) {
  // Equal sizes here, together with finding every action's name below, mean that the object has no
  // missing and no extra entries.
  if (!stored.is_object() || stored.size() != n.names.size()) {
    problem = "an object of the actions " + listed(n.names);
    return std::nullopt;
  }
  KeyBindings::Lists lists(n.names.size());
  for (size_t a = 0; a < n.names.size(); ++a) {
    auto it = stored.find(n.names[a]);
    if (it == stored.end() || !it->is_array() || it->empty() || it->size() > KeyBindings::kMaxKeysPerAction) {
      problem = "\"" + n.names[a] + "\" is not a list of one to eight " + device.noun + "s";
      return std::nullopt;
    }
    for (const auto& name : *it) {
      // The type test must come first, since get_ref throws on a value that is not a string. The
      // length limit also keeps a long stored text out of the messages.
      if (!name.is_string() || name.get_ref<const std::string&>().size() > 40) {
        problem = "\"" + n.names[a] + "\" holds a value that is not a " + device.noun + " name";
        return std::nullopt;
      }
      const std::string& text = name.get_ref<const std::string&>();
      const int code = device.fromName(text);
      if (code < 0 || code == device.system) {
        problem = "\"" + text + "\" is not a " + device.noun + " the game can use";
        return std::nullopt;
      }
      if (code == device.back && static_cast<Action>(a) != n.back) {
        problem = std::string(device.backName) + " is only for pause";
        return std::nullopt;
      }
      // Searches all lists filled so far, this action's own included, so ["Space", "Space"] fails
      // on its second entry, as does a key that an earlier action holds.
      if (actionIn(lists, code)) {
        problem = "\"" + text + "\" is used twice";
        return std::nullopt;
      }
      lists[a].push_back(code);
    }
  }
  return lists;
}

std::string describeOf(const std::vector<int>& list, const Device& device) {
  std::string out;
  for (int code : list) out += (out.empty() ? "" : " / ") + device.label(code);
  return out;
}
}  // namespace

// names_, keys_ and buttons_ grow together, one entry for each action in the table's order, so an
// Action indexes all three. Any change to one must keep the others in step.
KeyBindings::KeyBindings(const ControlsTable& table) {
  for (const auto& action : table.actions) {
    // Read before the name is added, when the size is still this action's own index. If several
    // actions go back, the last one counts.
    if (action.goesBack) back_ = static_cast<Action>(names_.size());
    names_.push_back(action.name);
    std::vector<int>& keys = keys_.emplace_back();
    for (const auto& k : action.keys) {
      // A name SDL does not know is left out without a message, so the action's list can be
      // shorter than the table's, or empty.
      if (int code = keyFromName(k); code >= 0) keys.push_back(code);
    }
    std::vector<int>& buttons = buttons_.emplace_back();
    for (const auto& b : action.buttons) {
      if (int code = buttonFromName(b); code >= 0) buttons.push_back(code);
    }
  }
}

bool KeyBindings::does(Action action, int scancode) const {
  return has(keys(action), scancode);
}

std::optional<Action> KeyBindings::actionOf(int scancode) const {
  return actionIn(keys_, scancode);
}

// Keys and buttons are checked in separate lists because their numbers overlap: 4 is the A key as
// a scancode and Back as a gamepad button.
bool KeyBindings::bind(Action action, int scancode, std::string& problem) {
  return bindIn(keys_, {names_, back_}, kKeyboard, action, scancode, problem);
}

nlohmann::json KeyBindings::toJson() const {
  return toJsonOf(keys_, {names_, back_}, kKeyboard);
}

std::optional<KeyBindings> KeyBindings::fromJson(const ControlsTable& table, const nlohmann::json& stored,
                                                 std::string& problem) {
  // Starting from the table gives the action names the check needs and the default buttons. Only
  // the keys are replaced, so stored buttons have to be read into the result afterwards with
  // buttonsFromJson.
  KeyBindings b(table);
  auto keys = fromJsonOf(stored, {b.names_, b.back_}, kKeyboard, problem);
  if (!keys) return std::nullopt;
  b.keys_ = std::move(*keys);
  return b;
}

std::string KeyBindings::describe(Action action) const {
  return describeOf(keys(action), kKeyboard);
}

bool KeyBindings::doesButton(Action action, int button) const {
  return has(buttons(action), button);
}

std::optional<Action> KeyBindings::actionOfButton(int button) const {
  return actionIn(buttons_, button);
}

bool KeyBindings::bindButton(Action action, int button, std::string& problem) {
  return bindIn(buttons_, {names_, back_}, kGamepad, action, button, problem);
}

nlohmann::json KeyBindings::buttonsToJson() const {
  return toJsonOf(buttons_, {names_, back_}, kGamepad);
}

// Works on this object, unlike fromJson, and on a fault returns false with the present buttons
// kept.
bool KeyBindings::buttonsFromJson(const nlohmann::json& stored, std::string& problem) {
  auto buttons = fromJsonOf(stored, {names_, back_}, kGamepad, problem);
  if (!buttons) return false;
  buttons_ = std::move(*buttons);
  return true;
}

std::string KeyBindings::describeButtons(Action action) const {
  return describeOf(buttons(action), kGamepad);
}

// For display only; settings are read and written through buttonName and buttonFromName.
std::string KeyBindings::buttonLabel(int button) {
  switch (button) {
    case kLeftTrigger:
      return "LT";
    case kRightTrigger:
      return "RT";
    case SDL_CONTROLLER_BUTTON_A:
      return "A";
    case SDL_CONTROLLER_BUTTON_B:
      return "B";
    case SDL_CONTROLLER_BUTTON_X:
      return "X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Back";
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return "Guide";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "LS";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "RS";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "LB";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "RB";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "D-pad up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "D-pad down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "D-pad left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "D-pad right";
    default:
      return buttonName(button);  // the extra buttons of newer pads, in SDL's names
  }
}

}  // namespace astro
