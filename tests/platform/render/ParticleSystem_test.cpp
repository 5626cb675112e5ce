// Particle effects: bursts, a steady rate, stopping, lifetimes, gravity, pause and drawing.
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/render/RenderTestKit.h"

using namespace astro;
using namespace astro::test;

namespace {

// Builds effects whose particle counts depend only on what each test sets: no steady rate, no
// speed and a life of exactly one second.
class ParticleTest : public RenderTest {
 protected:
  ParticleSystem& effect(bool playOnAwake = false) {
    GameObject& o = game.scene().createObject("explosao");
    // The object stays inactive while the component is added and set up, so playOnAwake already
    // has its value when activation reads it.
    o.setActive(false);
    auto& p = o.addComponent<ParticleSystem>();
    p.playOnAwake = playOnAwake;
    p.rateOverTime = 0;
    p.startLifetime = {1, 1};
    p.startSpeed = {0, 0};
    o.setActive(true);
    return p;
  }
};

TEST_F(ParticleTest, aBurstEmitsItsCountOnceAndTheParticlesDieAtTheEndOfTheirLives) {
  ParticleSystem& p = effect();
  p.loop = false;
  p.duration = 2;
  // Lives last 1 second, so the bursts overlap: 20 from the start, 25 after 0.5 s, and 5 just past
  // 1 s, when only the second burst is left. It dies near 1.5 s, but the effect plays on until its
  // duration of 2 s is over.
  p.bursts = {{0.0f, 20}, {0.5f, 5}};
  p.play();
  game.stepFrames(1);
  EXPECT_EQ(p.particleCount(), 20);
  game.stepSeconds(0.5);
  EXPECT_EQ(p.particleCount(), 25);
  game.stepSeconds(0.55);
  EXPECT_EQ(p.particleCount(), 5);  // the first burst has lived its second
  EXPECT_TRUE(p.isPlaying());
  game.stepSeconds(1.5);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_FALSE(p.isAlive());
}

TEST_F(ParticleTest, aSteadyRateEmitsThatManyPerSecondUntilStopped) {
  ParticleSystem& p = effect();
  p.rateOverTime = 30;
  // Ten seconds outlast the test, so no particle dies of age and the count shows emission alone.
  p.startLifetime = {10, 10};
  p.play();
  game.stepSeconds(1.0);
  EXPECT_NEAR(p.particleCount(), 30, 1);
  p.stop();
  EXPECT_FALSE(p.isEmitting());
  game.stepSeconds(1.0);
  EXPECT_NEAR(p.particleCount(), 30, 1);  // in flight until their lives end
  // Passing true also removes the particles in flight, which a plain stop leaves to live out their
  // lives.
  p.stop(true);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleTest, loopingRepeatsTheBurstsEveryCycle) {
  ParticleSystem& p = effect();
  p.duration = 0.5f;
  // Long lives keep the particles of every cycle, so three cycles of 3 add up to 9.
  p.startLifetime = {10, 10};
  p.bursts = {{0.0f, 3}};
  p.play();
  game.stepSeconds(1.2);
  EXPECT_EQ(p.particleCount(), 9);  // cycles starting at 0, 0.5 and 1.0
}

TEST_F(ParticleTest, particlesFlyOutFallAndFreezeWhilePaused) {
  ParticleSystem& p = effect();
  p.startSpeed = {2, 2};
  p.shapeAngle = 0;  // straight up
  p.gravityModifier = 1;
  p.startLifetime = {5, 5};
  // The effect is never played: a particle emitted by hand moves and ages all the same.
  p.emit(1);
  game.stepSeconds(0.1);
  float y1 = p.bounds().max.y;
  EXPECT_GT(y1, 0.1f);
  game.setTimeScale(0);
  game.stepFrames(10);
  // Ten frames at time scale 0 must not move the particle at all.
  EXPECT_FLOAT_EQ(p.bounds().max.y, y1);
  game.setTimeScale(1);
  game.stepSeconds(1.0);
  EXPECT_LT(p.bounds().max.y, y1);  // gravity has turned it round
}

TEST_F(ParticleTest, playOnAwakeStartsTheEffectAndParticlesAreDrawnInTheirColour) {
  GameObject& o = game.scene().createObject("fumaca");
  // Activation must come after the set-up, as in effect(); playOnAwake is left at its default,
  // which has to start the effect.
  o.setActive(false);
  auto& p = o.addComponent<ParticleSystem>();
  p.startSpeed = {0, 0};
  p.startSize = {1, 1};
  p.startColor = {0, 1, 0, 1};
  p.bursts = {{0.0f, 1}};
  o.setActive(true);
  EXPECT_TRUE(p.isPlaying());
  draw();
  EXPECT_TRUE(sameColor(at(100, 50), {0, 255, 0, 255}));
  // A particle 1 unit wide covers about columns 95 to 105, so column 110 shows the background.
  EXPECT_TRUE(sameColor(at(110, 50), kBackground));
}

}  // namespace
