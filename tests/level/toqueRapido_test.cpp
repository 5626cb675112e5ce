// A tap quicker than a frame is never lost: jump and Escape pressed and let go between two frames
// act, from the keyboard and from an input timeline.
#include <SDL.h>

#include <optional>

#include "cenaDeFase.h"
#include "platform/app/HeadlessRun.h"
#include "platform/input/InputTimeline.h"

using cenaDeFase::FaseTest;

namespace {
SDL_Event tecla(SDL_Scancode code, bool desce) {
  SDL_Event e{};
  e.type = desce ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}
}  // namespace

TEST_F(FaseTest, aOneFrameTapOfJumpOrEscapeActsFromTheKeyboardAndFromATimeline) {
  struct Caso {
    const char* como;
    SDL_Scancode tecla;  // SDL_SCANCODE_UNKNOWN: played from the timeline instead
    const char* linhas;
    bool pula;
  };
  const Caso casos[] = {
      {"space bar", SDL_SCANCODE_SPACE, "", true},
      {"timeline press", SDL_SCANCODE_UNKNOWN, "0 press Jump", true},
      {"timeline key", SDL_SCANCODE_UNKNOWN, "0 key Space", true},
      {"Escape key", SDL_SCANCODE_ESCAPE, "", false},
      {"timeline key Escape", SDL_SCANCODE_UNKNOWN, "0 key Escape", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    abre(1);
    game.stepFrames(20);  // on its feet
    ASSERT_EQ(astronauta().estadoPulo, 2);
    std::optional<astro::InputTimeline> roteiro;
    if (c.tecla != SDL_SCANCODE_UNKNOWN) {
      game.input().handleEvent(tecla(c.tecla, true));
      game.input().handleEvent(tecla(c.tecla, false));
    } else {
      std::string erro;
      roteiro = astro::InputTimeline::parse(c.linhas, "toque.txt", erro);
      ASSERT_TRUE(roteiro) << erro;
      // Its events at time 0 are all due in the next frame.
      game.engine().setBeforeFrame([&](astro::Engine& e) { astro::applyTimeline(e, *roteiro); });
    }
    game.stepFrames(1);
    game.engine().setBeforeFrame({});
    if (c.pula) {
      EXPECT_EQ(astronauta().estadoPulo, 1);
      EXPECT_FLOAT_EQ(astronauta().corpo->velocity().y, 12.0f);
      EXPECT_TRUE(astronauta().propulsor->activeSelf());
    } else {
      EXPECT_TRUE(mostrado("panelPause"));
      EXPECT_EQ(game.engine().timeScale(), 0.0f);
      game.setTimeScale(1.0f);
    }
  }
}
