// Device input: the keyboard and gamepad mapping, hot-plugging, the views, navigation commands
// and pointer events, fed with SDL events made by hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "common/controlesDoJogo.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"
#include "support/GameFixture.h"

using namespace astro;

namespace {

// Fills in the scancode but no keycode, so the tests hold the mapping to physical keys. The repeat
// flag marks the extra key-down events that a held key sends.
SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The pad is just an id in the event; no device is opened. Events with the same id belong to the
// same pad, which is how a test plays with two of them.
SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(axis);
  // Scales -1 to 1 onto SDL's signed 16-bit range: 0.2 becomes 6553 and -1 becomes -32767. Values
  // outside that range would not fit.
  e.caxis.value = static_cast<Sint16>(value * 32767.0f);
  return e;
}

SDL_Event padRemoved(SDL_JoystickID pad) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERDEVICEREMOVED;
  e.cdevice.which = pad;
  return e;
}

// What the game's behaviours saw of the input in the last frame's update.
struct Seen {
  float horizontal = 0;
  bool jump = false, jumpDown = false, jumpUp = false, fire = false, fireDown = false;
  bool virtualJump = false, virtualJumpDown = false, virtualFire = false, deviceFire = false;
  bool escape = false, escapeDown = false;
  // Indexed by the numeric value of NavCommand, 0 to 6. A new command needs this size and the
  // loops that count to 7 raised together.
  bool nav[7] = {};
};

// Copies the input state from inside update(), as a game behaviour would read it. Downs and ups
// last a single frame, so a test has to look at this copy and not ask the input afterwards.
class Probe : public Behaviour {
 public:
  Seen seen;
  void update() override {
    Input& in = engine().input();
    // Starts from blank so that nothing of the previous frame survives.
    seen = Seen{};
    seen.horizontal = in.getAxis("Horizontal");
    seen.jump = in.getButton("Jump");
    seen.jumpDown = in.getButtonDown("Jump");
    seen.jumpUp = in.getButtonUp("Jump");
    seen.fire = in.getButton("Fire1");
    seen.fireDown = in.getButtonDown("Fire1");
    seen.virtualJump = in.getButton("Jump", Input::View::Virtual);
    seen.virtualJumpDown = in.getButtonDown("Jump", Input::View::Virtual);
    seen.virtualFire = in.getButton("Fire1", Input::View::Virtual);
    seen.deviceFire = in.getButton("Fire1", Input::View::Device);
    seen.escape = in.getKey("Escape");
    seen.escapeDown = in.getKeyDown("Escape");
    for (int i = 0; i < 7; ++i) seen.nav[i] = in.navigationDown(static_cast<NavCommand>(i));
  }
};

class InputDevices : public astro::test::GameTest {
 protected:
  void SetUp() override {
    game.loadScene("probe", [this](Scene& s) { probe_ = &s.createObject("probe").addComponent<Probe>(); });
  }
  /// Steps one frame and returns what the game saw in it.
  const Seen& frame() {
    // The reference handed back is to the probe's one snapshot, which the next call overwrites.
    // Tests that compare two frames, or read several fields of one, store a copy in a Seen;
    // calling again for a second field would step another frame.
    game.stepFrames(1);
    return probe_->seen;
  }
  // Set by the scene builder in SetUp and owned by that scene, so a test that loads another scene
  // must not use it.
  Probe* probe_ = nullptr;
};

// The keys in held go down together before one frame; the other fields are what that frame must
// show.
struct KeyCase {
  const char* what;
  std::vector<SDL_Scancode> held;
  float horizontal;
  bool jump;
  bool fire;
};

}  // namespace

TEST_F(InputDevices, keyboardMapsOntoTheNamedControls) {
  // Opposite directions cancel to 0, even when one is an arrow and the other a letter. The last
  // case checks that firing does not disturb running.
  const KeyCase cases[] = {
      {"left arrow", {SDL_SCANCODE_LEFT}, -1, false, false},
      {"A", {SDL_SCANCODE_A}, -1, false, false},
      {"right arrow", {SDL_SCANCODE_RIGHT}, 1, false, false},
      {"D", {SDL_SCANCODE_D}, 1, false, false},
      {"left and right together", {SDL_SCANCODE_LEFT, SDL_SCANCODE_D}, 0, false, false},
      {"space", {SDL_SCANCODE_SPACE}, 0, true, false},
      {"W", {SDL_SCANCODE_W}, 0, true, false},
      {"up arrow", {SDL_SCANCODE_UP}, 0, true, false},
      {"X", {SDL_SCANCODE_X}, 0, false, true},
      {"left control", {SDL_SCANCODE_LCTRL}, 0, false, true},
      {"J while running right", {SDL_SCANCODE_J, SDL_SCANCODE_RIGHT}, 1, false, true},
  };
  Input& in = game.input();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Events are fed between frames and take effect in the next one stepped.
    for (auto code : c.held) in.handleEvent(keyEvent(code, true));
    Seen first = frame();
    EXPECT_EQ(first.horizontal, c.horizontal);
    EXPECT_EQ(first.jump, c.jump);
    EXPECT_EQ(first.jumpDown, c.jump);
    EXPECT_EQ(first.fire, c.fire);
    // No event comes in between, so this frame tells a held key from a fresh press.
    Seen second = frame();
    EXPECT_FALSE(second.jumpDown) << "down only in the first frame";
    EXPECT_EQ(second.jump, c.jump) << "still held";
    // Also clears the keys for the next case, which shares this input.
    for (auto code : c.held) in.handleEvent(keyEvent(code, false));
    Seen released = frame();
    EXPECT_EQ(released.horizontal, 0.0f);
    EXPECT_EQ(released.jumpUp, c.jump);
    EXPECT_FALSE(released.fire);
  }
}

TEST_F(InputDevices, escapeComesFromTheKeyboardAndTheGamepadBackButton) {
  Input& in = game.input();
  in.handleEvent(keyEvent(SDL_SCANCODE_ESCAPE, true));
  EXPECT_TRUE(frame().escapeDown);
  in.handleEvent(keyEvent(SDL_SCANCODE_ESCAPE, false));
  EXPECT_FALSE(frame().escape);

  in.handleEvent(padButton(3, SDL_CONTROLLER_BUTTON_BACK, true));
  EXPECT_TRUE(frame().escapeDown);
  // The back button is still down here, so this shows that its press is reported once and not in
  // every frame it is held.
  EXPECT_FALSE(frame().escapeDown);
}

TEST_F(InputDevices, gamepadStickPadAndFaceButtons) {
  Input& in = game.input();
  // A resting stick rarely reads exactly zero; a deflection of 0.2 must not move the player.
  in.handleEvent(padAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 0.2f));
  EXPECT_EQ(frame().horizontal, 0.0f) << "inside the dead zone";
  in.handleEvent(padAxis(5, SDL_CONTROLLER_AXIS_LEFTX, -1.0f));
  EXPECT_NEAR(frame().horizontal, -1.0f, 1e-3);
  // The stick is still pushed fully left, so a reading of 1 means the d-pad replaces its value
  // instead of being added to it, which would give 0.
  in.handleEvent(padButton(5, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
  EXPECT_EQ(frame().horizontal, 1.0f) << "the d-pad wins over the stick";
  in.handleEvent(padButton(5, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false));
  // Centres the stick, or its -1 would come back once the d-pad is let go and spoil the zero
  // checked below.
  in.handleEvent(padAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));

  in.handleEvent(padButton(5, SDL_CONTROLLER_BUTTON_A, true));
  in.handleEvent(padButton(5, SDL_CONTROLLER_BUTTON_X, true));
  // Kept as a copy because three checks read the same frame.
  Seen buttons = frame();
  EXPECT_TRUE(buttons.jumpDown);
  EXPECT_TRUE(buttons.fireDown);
  EXPECT_EQ(buttons.horizontal, 0.0f);

  // A centred stick does not cancel a held key.
  in.handleEvent(keyEvent(SDL_SCANCODE_LEFT, true));
  EXPECT_EQ(frame().horizontal, -1.0f);
}

TEST_F(InputDevices, unpluggingAGamepadReleasesWhatItHeld) {
  Input& in = game.input();
  // Button and stick of one pad are both held when it goes, since an unplugged pad sends no
  // release events for either.
  in.handleEvent(padButton(9, SDL_CONTROLLER_BUTTON_A, true));
  in.handleEvent(padAxis(9, SDL_CONTROLLER_AXIS_LEFTX, 1.0f));
  in.handleEvent(padButton(4, SDL_CONTROLLER_BUTTON_X, true));  // a second pad stays
  // Steps a frame so that the jump counts as held; without it there would be no press for jumpUp
  // to end.
  ASSERT_TRUE(frame().jump);
  in.handleEvent(padRemoved(9));
  Seen after = frame();
  EXPECT_FALSE(after.jump);
  EXPECT_TRUE(after.jumpUp);
  EXPECT_EQ(after.horizontal, 0.0f);
  // Held by the other pad, so the removal must clear state by pad id and not for gamepads as a
  // whole.
  EXPECT_TRUE(after.fire);
  EXPECT_EQ(game.log().count("GAMEPAD DISCONNECTED: "), 1);
}

TEST_F(InputDevices, virtualViewHearsTheDeviceOnADesktopAndScriptsEverywhere) {
  Input& in = game.input();
  in.handleEvent(keyEvent(SDL_SCANCODE_SPACE, true));
  EXPECT_TRUE(frame().virtualJumpDown) << "a key fires the on-screen name on a desktop";

  // Takes effect with space still held: the on-screen view loses the jump while the plain reading
  // keeps it.
  in.setDeviceFeedsVirtual(false);
  Seen phone = frame();
  EXPECT_FALSE(phone.virtualJump);
  EXPECT_TRUE(phone.jump);

  // Lets go of space first, so the jump seen further down can come from the script alone.
  in.handleEvent(keyEvent(SDL_SCANCODE_SPACE, false));
  in.setButton(Input::Source::Virtual, "Fire1", true);
  // Gives the release a frame of its own, so that the scripted press afterwards is a new press.
  frame();
  game.press("Jump");
  Seen mixed = frame();
  EXPECT_TRUE(mixed.virtualFire);
  EXPECT_FALSE(mixed.deviceFire) << "the on-screen buttons feed only their view";
  EXPECT_TRUE(mixed.virtualJumpDown) << "scripts feed both views";
  EXPECT_TRUE(mixed.jumpDown);
}

TEST_F(InputDevices, losingFocusReleasesHeldKeys) {
  Input& in = game.input();
  in.handleEvent(keyEvent(SDL_SCANCODE_RIGHT, true));
  in.handleEvent(keyEvent(SDL_SCANCODE_SPACE, true));
  // Both keys must be seen as held before the focus goes, or there would be nothing to release.
  frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The key-up events of an unfocused window may never arrive, and the player would keep running.
  // No key-up is sent here, so the release has to come from the focus event itself.
  in.handleEvent(focus);
  Seen after = frame();
  EXPECT_EQ(after.horizontal, 0.0f);
  EXPECT_FALSE(after.jump);
}

TEST_F(InputDevices, navigationCommandsFromKeysPadAndKeyRepeat) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    NavCommand expected;
  };
  // Shift gives no command of its own but turns Tab from Next into Previous. The right arrow comes
  // as a repeat event, which moves the selection although it is no new press. The stick counts as
  // a push to the left at -0.9.
  const Case cases[] = {
      {"Tab", {keyEvent(SDL_SCANCODE_TAB, true)}, NavCommand::Next},
      {"Shift+Tab", {keyEvent(SDL_SCANCODE_LSHIFT, true), keyEvent(SDL_SCANCODE_TAB, true)}, NavCommand::Previous},
      {"Return", {keyEvent(SDL_SCANCODE_RETURN, true)}, NavCommand::Submit},
      {"down arrow", {keyEvent(SDL_SCANCODE_DOWN, true)}, NavCommand::Down},
      {"held right arrow repeating", {keyEvent(SDL_SCANCODE_RIGHT, true, true)}, NavCommand::Right},
      {"d-pad up", {padButton(2, SDL_CONTROLLER_BUTTON_DPAD_UP, true)}, NavCommand::Up},
      {"gamepad A", {padButton(2, SDL_CONTROLLER_BUTTON_A, true)}, NavCommand::Submit},
      {"gamepad Start", {padButton(2, SDL_CONTROLLER_BUTTON_START, true)}, NavCommand::Submit},
      {"right shoulder", {padButton(2, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true)}, NavCommand::Next},
      {"stick pushed left", {padAxis(2, SDL_CONTROLLER_AXIS_LEFTX, -0.9f)}, NavCommand::Left},
  };
  Input& in = game.input();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : c.events) in.handleEvent(e);
    Seen given = frame();
    // Checks all seven slots, so a key that gives a second command besides the expected one fails
    // as well.
    for (int n = 0; n < 7; ++n) EXPECT_EQ(given.nav[n], n == static_cast<int>(c.expected)) << n;
    // Nothing was released in between: a held key or stick gives its command once, and a further
    // one needs a new event.
    Seen next = frame();
    for (int n = 0; n < 7; ++n) EXPECT_FALSE(next.nav[n]) << "only in the frame it was given";
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.handleEvent(focus);
    // Losing focus lets go of the keys and removing the pad clears its buttons and stick. Without
    // this a Shift left down would turn a later Tab around, and a held stick would leak into the
    // next case.
    in.handleEvent(padRemoved(2));
    // Lets the releases pass in a frame of their own before the next case begins.
    frame();
  }
}

TEST_F(InputDevices, pointerEventsLastOneFrameAndTouchMadeMouseEventsAreIgnored) {
  Input& in = game.input();
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 120;
  down.button.y = 45;
  in.handleEvent(down);
  SDL_Event fromTouch = down;
  // SDL can make a mouse event out of a touch and marks it with this id. The finger already
  // arrives as its own event, so taking both would press twice.
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  in.handleEvent(fromTouch);
  // Pointer events can be read as soon as they are handled, before any frame is stepped, and the
  // frame then clears them.
  ASSERT_EQ(in.pointerEvents().size(), 1u);
  EXPECT_EQ(in.pointerEvents()[0].kind, PointerEvent::Kind::Down);
  // The mouse is pointer 0; fingers are numbered from 1.
  EXPECT_EQ(in.pointerEvents()[0].pointer, 0);
  EXPECT_EQ(in.pointerEvents()[0].pixel, glm::vec2(120, 45));
  frame();
  EXPECT_TRUE(in.pointerEvents().empty());
}

TEST_F(InputDevices, eachFingerIsItsOwnPointer) {
  Input& in = game.input();
  // Varies the type and finger id; the touch device stays the same throughout.
  auto finger = [&](Uint32 type, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    in.handleEvent(e);
  };
  finger(SDL_FINGERDOWN, 501);
  finger(SDL_FINGERDOWN, 502);
  finger(SDL_FINGERUP, 501);
  finger(SDL_FINGERDOWN, 503);
  // No frame is stepped in this test, so the list still holds all four events in the order they
  // came.
  const auto& events = in.pointerEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].pointer, 1);
  // Finger 501 has number 1 and 502 has number 2. When 501 lifts, its number is free, so 503 gets
  // 1 while 502 keeps 2. The small numbers stand in for SDL's ids, which need not start at any
  // given value.
  EXPECT_EQ(events[1].pointer, 2);
  EXPECT_EQ(events[2].kind, PointerEvent::Kind::Up);
  EXPECT_EQ(events[2].pointer, 1);
  EXPECT_EQ(events[3].pointer, 1) << "a lifted finger's number is free again";
}

TEST_F(InputDevices, aPressLetGoWithinOneFrameStillCountsAsThePress) {
  struct Case {
    const char* what;
    // Both events are handled before the next frame, so the control is already up again when the
    // game first looks. Reading just the current state would lose the tap.
    std::vector<SDL_Event> downUp;
    bool jump;
    bool fire;
    bool escape;
  };
  const Case cases[] = {
      {"space", {keyEvent(SDL_SCANCODE_SPACE, true), keyEvent(SDL_SCANCODE_SPACE, false)}, true, false, false},
      {"escape", {keyEvent(SDL_SCANCODE_ESCAPE, true), keyEvent(SDL_SCANCODE_ESCAPE, false)}, false, false, true},
      {"gamepad A",
       {padButton(6, SDL_CONTROLLER_BUTTON_A, true), padButton(6, SDL_CONTROLLER_BUTTON_A, false)},
       true,
       false,
       false},
      {"gamepad X",
       {padButton(6, SDL_CONTROLLER_BUTTON_X, true), padButton(6, SDL_CONTROLLER_BUTTON_X, false)},
       false,
       true,
       false},
      {"gamepad Back",
       {padButton(6, SDL_CONTROLLER_BUTTON_BACK, true), padButton(6, SDL_CONTROLLER_BUTTON_BACK, false)},
       false,
       false,
       true},
  };
  Input& in = game.input();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : c.downUp) in.handleEvent(e);
    // The tap is stretched over two frames: down and held in this one, up in the next.
    Seen tapped = frame();
    EXPECT_EQ(tapped.jumpDown, c.jump);
    EXPECT_EQ(tapped.virtualJumpDown, c.jump) << "the on-screen name hears it too";
    EXPECT_EQ(tapped.jump, c.jump) << "held for the frame it counts in";
    EXPECT_EQ(tapped.fireDown, c.fire);
    EXPECT_EQ(tapped.escapeDown, c.escape);
    Seen after = frame();
    EXPECT_EQ(after.jumpUp, c.jump) << "and let go in the next";
    // One frame after the tap nothing may still count as held, or a quick tap would turn into a
    // key that sticks.
    EXPECT_FALSE(after.jump || after.fire || after.escape);
  }
}

TEST_F(InputDevices, aKeyLetGoAndPressedAgainWithinOneFrameGoesDownAgain) {
  Input& in = game.input();
  in.handleEvent(keyEvent(SDL_SCANCODE_SPACE, true));
  EXPECT_TRUE(frame().jumpDown);
  EXPECT_FALSE(frame().jumpDown);
  // The key is held both before and after this pair of events, so comparing the states of two
  // frames would show no change. The new press has to be remembered from the event itself.
  in.handleEvent(keyEvent(SDL_SCANCODE_SPACE, false));
  in.handleEvent(keyEvent(SDL_SCANCODE_SPACE, true));
  Seen again = frame();
  EXPECT_TRUE(again.jumpDown);
  // The down wins: a frame that reports the second press does not report the release before it as
  // well.
  EXPECT_FALSE(again.jumpUp);
  EXPECT_FALSE(frame().jumpDown) << "still held: no new press";
}

TEST_F(InputDevices, aTappedKeyByNameActsAsTheKeyboardsOwn) {
  Input& in = game.input();
  // One call stands for press and release, so no matching key-up follows. Names are SDL's, and the
  // result tells whether the name is a known key.
  EXPECT_TRUE(in.tapDeviceKey("Up"));
  Seen up = frame();
  EXPECT_TRUE(up.nav[static_cast<int>(NavCommand::Up)]);
  // The tap goes through the same mapping as a real key, so one arrow both moves the menu
  // selection and jumps.
  EXPECT_TRUE(up.jumpDown) << "the up arrow jumps, as on the keyboard";
  EXPECT_TRUE(in.tapDeviceKey("Keypad Enter"));
  EXPECT_TRUE(frame().nav[static_cast<int>(NavCommand::Submit)]);
  // An unknown name is refused by the return value and leaves no command behind, which the frame
  // below confirms.
  EXPECT_FALSE(in.tapDeviceKey("Hyperdrive"));
  Seen none = frame();
  for (bool n : none.nav) EXPECT_FALSE(n);
}

// A name the game's controls table does not declare is a fault of the code that asks for it,
// never a silent "not pressed": an assertion in a debug build, one error line per name otherwise.
TEST(InputControls, askingForAControlTheTableDoesNotDeclareIsAFaultNotASilentFalse) {
  astro::Input input;
  // The checks run against the game's own table, so a change to its controls also changes the list
  // in the expected messages.
  input.setControls(controles::tabela());
  EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);  // declared: no fault
#ifdef NDEBUG
  astro::LogCapture capture;
  // "Fire2" is asked for twice and set once, yet logs a single error. "horizontal" differs from
  // the declared name in its first letter's case, so it is a separate unknown name with a line of
  // its own.
  EXPECT_FALSE(input.getButton("Fire2"));
  EXPECT_FALSE(input.getButtonDown("Fire2"));
  input.setButton(astro::Input::Source::Script, "Fire2", true);
  EXPECT_EQ(input.getAxis("horizontal"), 0.0f);
  EXPECT_EQ(capture.texts(astro::LogLevel::Error),
            (std::vector<std::string>{
                "INPUT \"Fire2\" is no control of the game's table (Horizontal, Vertical, Jump, Fire1)",
                "INPUT \"horizontal\" is no control of the game's table (Horizontal, Vertical, Jump, Fire1)"}));
#else
  // The assertion ends the process, so gtest runs the call in a child process and looks for this
  // text in its error output.
  EXPECT_DEATH(input.getButton("Fire2"), "does not declare");
#endif
}
