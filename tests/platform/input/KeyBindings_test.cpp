// The remappable keyboard keys and gamepad buttons: their stored forms read back, broken stored
// forms refused, a key or button taken twice refused, and the device following a new jump key or
// button at once.
#include "platform/input/KeyBindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "common/controlesDoJogo.h"
#include "platform/input/Input.h"

using namespace astro;

namespace {

// Checks the key and button tables alone, then through an Input fed with made-up SDL events. Each
// test starts from the defaults built from controles::tabela() and changes its own copy. Refusals
// return false and leave their reason in the problem string. A table reaches the device through
// setKeyBindings, after setControls has given Input its controls. The device tests then run whole
// frames in a fixed order: beginFrame, handleEvent, refresh, the question, the release, endFrame.
TEST(KeyBindings, theStoredFormReadsBackAndBrokenFormsAreRefused) {
  std::string problem;
  const auto back =
      KeyBindings::fromJson(controles::tabela(), KeyBindings::defaults(controles::tabela()).toJson(), problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(*back, KeyBindings::defaults(controles::tabela()));
  EXPECT_EQ(back->describe(controles::Pulo), "Space / W / Up");

  nlohmann::json good = KeyBindings::defaults(controles::tabela()).toJson();
  struct Case {
    const char* what;
    nlohmann::json stored;
  };
  // Swaps the list of one action in a fresh copy of the good form, so each case carries a single
  // fault. A braced {"X"} becomes a one-element JSON array, which is why the bare "Space" case is
  // the one that is not a list.
  auto with = [&](const char* action, nlohmann::json keys) {
    nlohmann::json j = good;
    j[action] = std::move(keys);
    return j;
  };
  nlohmann::json missing = good;
  missing.erase("pause");
  nlohmann::json extra = good;
  extra["dance"] = {"Q"};
  const Case cases[] = {
      {"not an object", nlohmann::json::array({"Space"})},
      {"an action missing", missing},
      {"an unknown action", extra},
      {"no keys", with("jump", nlohmann::json::array())},
      {"not a list", with("jump", "Space")},
      {"a number", with("jump", {32})},
      {"an unknown key name", with("jump", {"Spacebar!"})},
      {"a key in two actions", with("jump", {"X"})},
      {"a key twice in one action", with("jump", {"Space", "Space"})},
      {"Escape outside pause", with("fire", {"Escape"})},
      {"too many keys", with("fire", {"1", "2", "3", "4", "5", "6", "7", "8", "9"})},
  };
  for (const Case& c : cases) {
    // Without this, the message from the previous case would satisfy the check that a refusal
    // gives a reason.
    problem.clear();
    EXPECT_FALSE(KeyBindings::fromJson(controles::tabela(), c.stored, problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
  }
}

TEST(KeyBindings, bindingRefusesAKeyAnotherActionUsesAndEscape) {
  KeyBindings b = KeyBindings::defaults(controles::tabela());
  std::string problem;
  EXPECT_FALSE(b.bind(controles::Pulo, SDL_SCANCODE_X, problem));
  EXPECT_EQ(problem, "\"X\" is already the key of \"fire\"");
  EXPECT_FALSE(b.bind(controles::Pulo, SDL_SCANCODE_ESCAPE, problem));
  EXPECT_EQ(b, KeyBindings::defaults(controles::tabela())) << "a refused key changes nothing";
  // Binding replaces the whole list of the action instead of adding to it: "Space / W / Up"
  // becomes just "Z".
  EXPECT_TRUE(b.bind(controles::Pulo, SDL_SCANCODE_Z, problem));
  EXPECT_EQ(b.describe(controles::Pulo), "Z");
  // The search for a key already taken must not count the action being bound, or choosing the same
  // key twice would be refused.
  EXPECT_TRUE(b.bind(controles::Pulo, SDL_SCANCODE_Z, problem)) << "its own key again";
  EXPECT_TRUE(b.bind(controles::Pausa, SDL_SCANCODE_P, problem));
}

// Only the type and the scancode are filled in. The rest stays zero, so the event is not marked as
// a key repeat and carries no keycode to go by.
SDL_Event keyEvent(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

// Runs one whole frame with the key pressed in it. The answer is read after refresh and before the
// release, and the release goes in before endFrame so that the key is not still held when the next
// call starts.
bool jumpsWith(Input& input, SDL_Scancode code) {
  input.beginFrame();
  input.handleEvent(keyEvent(code, true));
  input.refresh();
  const bool down = input.getButton("Jump");
  input.handleEvent(keyEvent(code, false));
  input.endFrame();
  return down;
}

TEST(KeyBindings, aRemappedJumpKeyJumpsAndTheOldOneNoLongerDoes) {
  Input input;
  input.setControls(controles::tabela());
  // Shows that Space jumps before the change, so its failure to jump further down can only come
  // from the new bindings.
  ASSERT_TRUE(jumpsWith(input, SDL_SCANCODE_SPACE));
  KeyBindings b = KeyBindings::defaults(controles::tabela());
  std::string problem;
  ASSERT_TRUE(b.bind(controles::Pulo, SDL_SCANCODE_Z, problem));
  ASSERT_TRUE(b.bind(controles::Pausa, SDL_SCANCODE_P, problem));
  input.setKeyBindings(b);
  EXPECT_TRUE(jumpsWith(input, SDL_SCANCODE_Z));
  EXPECT_FALSE(jumpsWith(input, SDL_SCANCODE_SPACE));
  EXPECT_FALSE(jumpsWith(input, SDL_SCANCODE_UP));

  // The pause key reads as Escape, and Escape itself still does.
  for (SDL_Scancode code : {SDL_SCANCODE_P, SDL_SCANCODE_ESCAPE}) {
    input.beginFrame();
    input.handleEvent(keyEvent(code, true));
    input.refresh();
    EXPECT_TRUE(input.getKeyDown("Escape")) << SDL_GetScancodeName(code);
    input.handleEvent(keyEvent(code, false));
    input.endFrame();
  }
  input.beginFrame();
  EXPECT_FALSE(input.getKey("Escape"));
  // The real key is reported, not the control it stands for, and it outlasts the release and the
  // end of the frame. Escape is expected because the loop presses it after P.
  EXPECT_EQ(input.lastDeviceKey(), SDL_SCANCODE_ESCAPE);
  input.endFrame();
}

TEST(KeyBindings, theButtonsStoredFormReadsBackAndBrokenFormsLeaveTheButtonsAsTheyWere) {
  std::string problem;
  const nlohmann::json stored = KeyBindings::defaults(controles::tabela()).buttonsToJson();
  EXPECT_EQ(stored["fire"], nlohmann::json::array({"x", "b", "righttrigger"}));
  KeyBindings b = KeyBindings::defaults(controles::tabela());
  ASSERT_TRUE(b.bindButton(controles::Pulo, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, problem)) << problem;
  // Starts from the defaults while the stored form has the left shoulder on jump, so the two
  // tables match only if reading really applied the form.
  KeyBindings back = KeyBindings::defaults(controles::tabela());
  ASSERT_TRUE(back.buttonsFromJson(b.buttonsToJson(), problem)) << problem;
  EXPECT_EQ(back, b);
  EXPECT_EQ(back.describeButtons(controles::Pulo), "LB");
  // The labels shown to the player differ from the stored names: "x", "b" and "righttrigger" are
  // described as "X / B / RT".
  EXPECT_EQ(KeyBindings::defaults(controles::tabela()).describeButtons(controles::Tiro), "X / B / RT");

  auto with = [&](const char* action, nlohmann::json buttons) {
    nlohmann::json j = stored;
    j[action] = std::move(buttons);
    return j;
  };
  const std::pair<const char*, nlohmann::json> cases[] = {
      {"a key's name", with("jump", {"Space"})},
      {"the system's button", with("jump", {"guide"})},
      {"Back outside pause", with("fire", {"back"})},
      {"a button in two actions", with("jump", {"x"})},
      {"no buttons", with("left", nlohmann::json::array())},
  };
  for (const auto& [what, form] : cases) {
    // The copy already differs from the defaults, so a refused form that reset the table would be
    // caught as well as one applied halfway.
    KeyBindings kept = b;
    problem.clear();
    EXPECT_FALSE(kept.buttonsFromJson(form, problem)) << what;
    EXPECT_FALSE(problem.empty()) << what;
    EXPECT_EQ(kept, b) << what;
  }
  EXPECT_FALSE(b.bindButton(controles::Pulo, SDL_CONTROLLER_BUTTON_X, problem));
  EXPECT_EQ(problem, "\"X\" is already the button of \"fire\"");
  EXPECT_FALSE(b.bindButton(controles::Tiro, SDL_CONTROLLER_BUTTON_BACK, problem));
  EXPECT_FALSE(b.bindButton(controles::Tiro, SDL_CONTROLLER_BUTTON_GUIDE, problem));
  // SDL reports triggers as axes, not buttons, so they have no SDL_CONTROLLER_BUTTON value and are
  // bound through a constant of KeyBindings. The new binding replaces all three earlier ones of
  // fire.
  EXPECT_TRUE(b.bindButton(controles::Tiro, KeyBindings::kLeftTrigger, problem));
  EXPECT_EQ(b.buttonsToJson()["fire"], nlohmann::json::array({"lefttrigger"}));
}

SDL_Event padEvent(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  // The press and the release must carry the same pad id to belong together. No event announcing
  // the pad is sent first.
  e.cbutton.which = 7;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

// Presses the button in a frame and tells whether the named control was down in it.
bool padPress(Input& input, SDL_GameControllerButton button, const char* control, bool key = false) {
  input.beginFrame();
  input.handleEvent(padEvent(button, true));
  input.refresh();
  // Pause is read as the Escape key and the other actions as named buttons, so the flag picks
  // which question to ask.
  const bool down = key ? input.getKeyDown(control) : input.getButton(control);
  input.handleEvent(padEvent(button, false));
  input.endFrame();
  return down;
}

TEST(KeyBindings, aRemappedPadButtonDoesItsActionAndTheOldOneNoLongerDoes) {
  Input input;
  input.setControls(controles::tabela());
  ASSERT_TRUE(padPress(input, SDL_CONTROLLER_BUTTON_A, "Jump"));
  KeyBindings b = KeyBindings::defaults(controles::tabela());
  std::string problem;
  ASSERT_TRUE(b.bindButton(controles::Pulo, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, problem));
  ASSERT_TRUE(b.bindButton(controles::Pausa, SDL_CONTROLLER_BUTTON_START, problem));
  EXPECT_FALSE(b.bindButton(controles::Direita, SDL_CONTROLLER_BUTTON_B, problem)) << "B is fire's";
  input.setKeyBindings(b);
  EXPECT_TRUE(padPress(input, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Jump"));
  EXPECT_FALSE(padPress(input, SDL_CONTROLLER_BUTTON_A, "Jump"));
  EXPECT_FALSE(padPress(input, SDL_CONTROLLER_BUTTON_Y, "Jump"));
  // The last button is recorded even though its press no longer makes a jump.
  EXPECT_EQ(input.lastPadButton(), SDL_CONTROLLER_BUTTON_Y) << "what the controls panel reads";
  // The new pause button pauses and goes back, and Back still does.
  EXPECT_TRUE(padPress(input, SDL_CONTROLLER_BUTTON_START, "Escape", true));
  EXPECT_TRUE(padPress(input, SDL_CONTROLLER_BUTTON_BACK, "Escape", true));
  // The d-pad moves as bound, and the stick always moves.
  input.beginFrame();
  input.handleEvent(padEvent(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
  input.refresh();
  // Left alone gives the full -1, and no stick event has been sent that could add to it.
  EXPECT_EQ(input.getAxis("Horizontal"), -1.0f);
  input.handleEvent(padEvent(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
  input.endFrame();
}

}  // namespace
