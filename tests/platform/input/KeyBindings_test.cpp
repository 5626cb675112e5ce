// The remappable keyboard keys: their stored form read back, broken stored forms refused, a key
// taken twice refused, and the device following a new jump key at once.
#include "platform/input/KeyBindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace astro;

namespace {

TEST(KeyBindings, theStoredFormReadsBackAndBrokenFormsAreRefused) {
  std::string problem;
  const auto back = KeyBindings::fromJson(KeyBindings::defaults().toJson(), problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(*back, KeyBindings::defaults());
  EXPECT_EQ(back->describe(Action::Jump), "Space / W / Up");

  nlohmann::json good = KeyBindings::defaults().toJson();
  struct Case {
    const char* what;
    nlohmann::json stored;
  };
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
    problem.clear();
    EXPECT_FALSE(KeyBindings::fromJson(c.stored, problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
  }
}

TEST(KeyBindings, bindingRefusesAKeyAnotherActionUsesAndEscape) {
  KeyBindings b = KeyBindings::defaults();
  std::string problem;
  EXPECT_FALSE(b.bind(Action::Jump, SDL_SCANCODE_X, problem));
  EXPECT_EQ(problem, "\"X\" is already the key of \"fire\"");
  EXPECT_FALSE(b.bind(Action::Jump, SDL_SCANCODE_ESCAPE, problem));
  EXPECT_EQ(b, KeyBindings::defaults()) << "a refused key changes nothing";
  EXPECT_TRUE(b.bind(Action::Jump, SDL_SCANCODE_Z, problem));
  EXPECT_EQ(b.describe(Action::Jump), "Z");
  EXPECT_TRUE(b.bind(Action::Jump, SDL_SCANCODE_Z, problem)) << "its own key again";
  EXPECT_TRUE(b.bind(Action::Pause, SDL_SCANCODE_P, problem));
}

SDL_Event keyEvent(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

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
  ASSERT_TRUE(jumpsWith(input, SDL_SCANCODE_SPACE));
  KeyBindings b = KeyBindings::defaults();
  std::string problem;
  ASSERT_TRUE(b.bind(Action::Jump, SDL_SCANCODE_Z, problem));
  ASSERT_TRUE(b.bind(Action::Pause, SDL_SCANCODE_P, problem));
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
  EXPECT_EQ(input.lastDeviceKey(), SDL_SCANCODE_ESCAPE);
  input.endFrame();
}

}  // namespace
