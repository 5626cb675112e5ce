// Clips on objects: sprite frames at their rate, position, scale, alpha and active tracks on the
// object and its children, the values put back on entering a state that does not animate them,
// and clip events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/AnimatorTestKit.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

using namespace astro;
using namespace astro::test;

namespace {

// These tests drive clips by hand: each builds a controller from JSON, advances its Animator with
// step() or play(), and reads the outcome from the components the clip writes to. Because game
// frames are not run here, the clip's time is just the sum of the steps given. SetUp must finish
// first, since the JSON names the atlas it makes. The later tests look at what surrounds playback:
// values restored on a state change, events passed on the way, and one log line per kind of
// missing thing.
class ClipTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    // The running test's name goes into the atlas name, so log lines that quote the atlas belong
    // to one test alone.
    atlasName = std::string("clips-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A 40x10 image cut into four 10x10 cells; the order c0 to c3 gives the frame numbers 0 to 3
    // that frameOf returns.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    atlas = Atlas::fromSurface(
        atlasName, image, {{"c0", 0, 0, 10, 10}, {"c1", 10, 0, 10, 10}, {"c2", 20, 0, 10, 10}, {"c3", 30, 0, 10, 10}},
        10.0f);
    SDL_FreeSurface(image);
  }
  // The number is the index in the atlas, not in the clip's own frame list. The object must
  // already have a SpriteRenderer, as the pointer is used unchecked.
  int frameOf(const GameObject& o) const { return o.getComponent<SpriteRenderer>()->sprite().frame; }
  std::string atlasName;
  std::shared_ptr<const Atlas> atlas;
};

TEST_F(ClipTest, spriteFramesFollowTheFrameRateLoopingOrHoldingTheLast) {
  const std::string json = R"({"states": [
      {"name": "corre", "clip": {"atlas": ")" +
                           atlasName + R"(", "fps": 10, "frames": ["c0", "c1", "c2", "c3"]}},
      {"name": "cai", "clip": {"atlas": ")" +
                           atlasName + R"(", "fps": 10, "loop": false, "frames": ["c2", "c3"]}}]})";
  Animator& a = animated(json);
  a.gameObject().addComponent<SpriteRenderer>();
  const struct {
    float step;
    int frame;
  } corre[] = {{0.0f, 0}, {0.15f, 1}, {0.1f, 2}, {0.1f, 3}, {0.1f, 0}, {0.25f, 3}};
  // The steps add up to 0, 0.15, 0.25, 0.35, 0.45 and 0.7 s. At 10 frames a second the last two
  // are frames 4 and 7, which wrap round the four-frame loop to 0 and 3.
  for (const auto& s : corre) {
    a.step(s.step);
    EXPECT_EQ(frameOf(a.gameObject()), s.frame);
  }
  a.play("cai");
  // play() shows the new state's first frame without waiting for a step; that frame is c2, hence
  // 2.
  EXPECT_EQ(frameOf(a.gameObject()), 2);
  a.step(0.1f);
  EXPECT_EQ(frameOf(a.gameObject()), 3);
  // Two frames at 10 a second last 0.2 s, so this runs far past the end: the picture stays on c3
  // while normalizedTime goes above 1.
  a.step(5.0f);
  EXPECT_EQ(frameOf(a.gameObject()), 3);
  EXPECT_GT(a.currentState().normalizedTime, 1.0f);
}

TEST_F(ClipTest, propertyTracksMoveScaleFadeAndShowTheObjectAndItsChildren) {
  Animator& a = animated(R"({"states": [{"name": "A", "clip": {"loop": false, "tracks": [
      {"property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}]},
      {"property": "scale", "interpolation": "step", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 3}]},
      {"path": "chama", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
      {"path": "chama", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.75, "value": false}]}]}}]})");
  GameObject& o = a.gameObject();
  // The position keys have two numbers, so x and y are overwritten while the -3 must survive.
  o.transform().setLocalPosition({9, 9, -3});
  GameObject& chama = game.scene().createObject("chama", &o);
  auto& fogo = chama.addComponent<SpriteRenderer>();
  a.step(0.0f);
  a.step(0.25f);
  // A quarter of the way from (0, 0) to (2, 4) is (0.5, 1); alpha, falling from 1 to 0, is then
  // 0.75.
  EXPECT_EQ(o.transform().localPosition(), glm::vec3(0.5f, 1.0f, -3.0f));  // z kept
  // Step interpolation holds the first key's 1 until 0.5 s, with no blend towards 3.
  EXPECT_EQ(o.transform().localScale(), glm::vec3(1, 1, 1));
  EXPECT_FLOAT_EQ(fogo.color.a, 0.75f);
  EXPECT_TRUE(chama.activeSelf());
  // Now at 0.75 s: past the scale key at 0.5 and exactly on the key that hides the child, so a key
  // counts from its own time on. A single scale number sets x and y and leaves z at 1.
  a.step(0.5f);
  EXPECT_EQ(o.transform().localScale(), glm::vec3(3, 3, 1));
  EXPECT_FALSE(chama.activeSelf());
  a.step(1.0f);
  EXPECT_EQ(o.transform().localPosition(), glm::vec3(2.0f, 4.0f, -3.0f));
  EXPECT_FLOAT_EQ(fogo.color.a, 0.0f);
}

TEST_F(ClipTest, enteringAStateThatDoesNotAnimateAValuePutsBackItsValueFromBeforeAnimation) {
  Animator& a = animated(R"({"parameters": [{"name": "dano", "type": "trigger"}],
    "states": [{"name": "parado"},
               {"name": "pisca", "clip": {"length": 0.3, "loop": false, "tracks": [
                 {"property": "alpha", "keys": [{"time": 0, "value": 0.2}]},
                 {"path": "escudo", "property": "active", "keys": [{"time": 0, "value": false}]}]}}],
    "transitions": [{"from": "parado", "to": "pisca", "conditions": [{"parameter": "dano"}]},
                    {"from": "pisca", "to": "parado", "exitTime": 1}]})");
  auto& corpo = a.gameObject().addComponent<SpriteRenderer>();
  // Neither the default 1 nor the clip's 0.2, so a restored value can be told from both.
  corpo.color.a = 0.9f;
  GameObject& escudo = game.scene().createObject("escudo", &a.gameObject());
  a.step(0.1f);
  a.setTrigger("dano");
  a.step(0.1f);
  EXPECT_FLOAT_EQ(corpo.color.a, 0.2f);
  EXPECT_FALSE(escudo.activeSelf());
  // This brings "pisca" to its full 0.3 s, where exitTime 1 lets it go. "parado" has no clip, so
  // both the alpha and the child's active flag are put back.
  a.step(0.3f);
  EXPECT_EQ(a.currentStateName(), "parado");
  EXPECT_FLOAT_EQ(corpo.color.a, 0.9f);
  EXPECT_TRUE(escudo.activeSelf());
  // Within a state, a value the clip holds still is left to game code.
  corpo.color.a = 0.5f;
  a.setTrigger("dano");
  a.step(0.1f);
  corpo.color.a = 0.6f;
  a.step(0.1f);
  EXPECT_FLOAT_EQ(corpo.color.a, 0.6f);
  // The value restored is the 0.9 from before the first animation, not the 0.5 that was on the
  // object when "pisca" was entered again.
  a.rebind();
  EXPECT_FLOAT_EQ(corpo.color.a, 0.9f);
}

// Hears the overlay's clip events, as a transition overlay's behaviour would.
class Ouvinte : public Behaviour, public AnimationEventReceiver {
 public:
  std::vector<std::string> ouvidos;
  // The view is copied into a string, so the record does not depend on the event's text staying
  // alive.
  void onAnimationEvent(std::string_view name) override { ouvidos.emplace_back(name); }
};

TEST_F(ClipTest, clipEventsReachReceiversAndHandlersEachTimeTheyArePassed) {
  Animator& a = animated(R"({"states": [
      {"name": "entra", "clip": {"length": 1, "loop": false, "events": [{"time": 0, "name": "comeca"}, {"time": 0.9, "name": "autoHide"}]}},
      {"name": "gira", "clip": {"length": 0.5, "events": [{"time": 0.25, "name": "volta"}]}}]})",
                         "transicao");
  auto& ouvinte = a.gameObject().addComponent<Ouvinte>();
  int voltas = 0;
  a.addEventHandler("volta", [&] { ++voltas; });
  // The step lands on 0.5 s, yet the event at time 0 is still delivered: events are found by the
  // span a step covers, not by where it stops.
  a.step(0.5f);
  EXPECT_EQ(ouvinte.ouvidos, std::vector<std::string>{"comeca"});
  a.step(0.5f);
  // Goes past the end of a clip that does not loop; neither event may be heard again.
  a.step(0.5f);
  EXPECT_EQ(ouvinte.ouvidos, (std::vector<std::string>{"comeca", "autoHide"}));
  a.play("gira");
  // 1 s in all over a 0.5 s loop, so the event at 0.25 s is passed at about 0.25 and 0.75 s.
  for (int i = 0; i < 10; ++i) a.step(0.1f);  // two runs of the loop
  EXPECT_EQ(voltas, 2);
  EXPECT_EQ(std::count(ouvinte.ouvidos.begin(), ouvinte.ouvidos.end(), "volta"), 2);
}

TEST_F(ClipTest, missingFramesChildrenAndBehavioursAreEachReportedOnce) {
  const std::string json = R"({"states": [{"name": "A", "behaviours": ["naoRegistrado"], "clip": {
      "atlas": ")" + atlasName +
                           R"(", "frames": ["c0", "sumiu"], "tracks": [
      {"path": "bracos/esquerdo", "property": "alpha", "keys": [{"time": 0, "value": 0.5}]}]}}]})";
  // Two animators share the same faults, which shows whether a report is kept per atlas or per
  // controller file.
  for (const char* name : {"primeiro", "segundo"}) {
    Animator& a = animated(json, name);
    a.gameObject().addComponent<SpriteRenderer>();
    a.step(0.0f);
    a.step(0.1f);  // the second frame, 1.2 frames in at 12 a second
    EXPECT_TRUE(a.gameObject().getComponent<SpriteRenderer>()->sprite().missing);
  }
  // Once for both animators together, as this message names the atlas and frame only. The two
  // below carry the controller's file name and are counted for one animator each.
  EXPECT_EQ(game.log().count("ATLAS " + atlasName + " HAS NO FRAME \"sumiu\""), 1);
  EXPECT_EQ(game.log().count("ANIMATION primeiro.json: primeiro HAS NO CHILD \"bracos/esquerdo\""), 1);
  EXPECT_EQ(game.log().count("ANIMATION segundo.json: NO STATE BEHAVIOUR \"naoRegistrado\""), 1);
}

}  // namespace
