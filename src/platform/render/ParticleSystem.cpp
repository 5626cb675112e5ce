// Particle emission, motion and drawing.
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/render/detail/Painter.h"

namespace astro {

namespace {
// Runs a particle effect: play() rewinds the emission clock, simulate() ages and moves the living
// particles, then emits due bursts and the steady stream through emit() and spawn(), and draw()
// paints them. simulate() also rebuilds the box that bounds() returns, so culling sees the state
// of the last step. Finished emission leaves particles in flight.
constexpr float kGravity = 9.81f;  // units per second squared
}

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

float ParticleSystem::pick(const Range& r) {
  if (!seeded_) {
    // Seeding waits for the first pick; a seed changed after that has no effect.
    rng_.seed(seed ? seed : static_cast<unsigned>(std::hash<std::string>()(gameObject().name)));
    seeded_ = true;
  }
  // An equal or reversed range gives min and uses up no random number.
  if (r.max <= r.min) return r.min;
  return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

void ParticleSystem::play() {
  if (playing_ && !finished_) return;
  playing_ = true;
  finished_ = false;
  time_ = 0.0f;
  carry_ = 0.0f;
  nextBurst_ = 0;
  // simulate() walks the bursts with one rising index, so they must be in time order.
  std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  finished_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() {
  particles_.clear();
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) spawn();
}

void ParticleSystem::spawn() {
  glm::vec2 origin(transform().position());
  // The square root spreads starts evenly over the disc: a pick of 0.25 gives half the radius,
  // which encloses a quarter of the area.
  float r = shapeRadius > 0.0f ? shapeRadius * std::sqrt(pick({0.0f, 1.0f})) : 0.0f;
  float around = pick({0.0f, 6.2831853f});
  glm::vec2 up(transform().up());
  if (glm::length(up) < 1e-6f) up = {0.0f, 1.0f};
  up = glm::normalize(up);
  float spread = glm::radians(std::clamp(shapeAngle, 0.0f, 360.0f));
  float turn = pick({-spread * 0.5f, spread * 0.5f});
  glm::vec2 dir{up.x * std::cos(turn) - up.y * std::sin(turn), up.x * std::sin(turn) + up.y * std::cos(turn)};
  // draw() divides by the life, so it is kept above zero.
  float life = std::max(pick(startLifetime), 1e-3f);
  particles_.push_back({origin + r * glm::vec2(std::cos(around), std::sin(around)), dir * pick(startSpeed), 0.0f, life,
                        pick(startSize)});
}

void ParticleSystem::simulate(float dt) {
  if (dt > 0.0f) {
    const float fall = kGravity * gravityModifier * dt;
    for (Particle& p : particles_) {
      p.age += dt;
      p.velocity.y -= fall;
      p.position += p.velocity * dt;
    }
    // Done before emission, so the dead free their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  }
  if (playing_ && !finished_ && duration > 0.0f) {
    float before = time_;
    time_ += dt;
    // Bursts due by now, the cycles passed on the way when looping.
    while (true) {
      // With a duration of 1, a looping step from 0.9 to 1.2 fires bursts up to 1, wraps to 0.2,
      // then fires the next cycle's bursts up to 0.2.
      float cycleEnd = std::min(time_, duration);
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleEnd) {
        emit(bursts[nextBurst_++].count);
      }
      if (time_ < duration) break;
      if (!loop) {
        finished_ = true;
        break;
      }
      time_ -= duration;
      nextBurst_ = 0;
    }
    // The last step emits only for its part inside the cycle: from 0.9 to 1.2 with a duration of
    // 1, that is 0.1 seconds.
    float emitting = finished_ ? std::max(0.0f, duration - before) : dt;
    carry_ += rateOverTime * emitting;
    // The fraction is kept for later steps: 10 per second at 0.016 seconds adds 0.16 a step, so
    // the seventh step reaches 1.12, emits one and keeps 0.12.
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    emit(n);
  }
  if (finished_ && particles_.empty()) playing_ = false;
  glm::vec2 origin(transform().position());
  bounds_ = {origin, origin};
  for (const Particle& p : particles_) {
    // Takes the larger of start and end size, so the box holds the particle at any age.
    float s = p.size * std::max(1.0f, endSize) * 0.5f;
    bounds_.encapsulate(p.position - glm::vec2(s));
    bounds_.encapsulate(p.position + glm::vec2(s));
  }
}

Bounds ParticleSystem::bounds() const {
  return bounds_;
}

void ParticleSystem::draw(detail::Painter& painter) {
  const float ppu = painter.pixelsPerUnit();
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    Color c = lerp(startColor, endColor, t);
    float size = p.size * (1.0f + (endSize - 1.0f) * t) * ppu;
    if (size <= 0.0f || c.a <= 0.0f) continue;
    glm::vec2 at = painter.toScreen(p.position);
    SDL_FRect dst{at.x - size * 0.5f, at.y - size * 0.5f, size, size};
    ++painter.stats().particles;
    if (sprite.drawable()) {
      painter.drawFrame(sprite.atlas, sprite.frame, {}, dst, false, false, 0.0f, c);
    } else {
      painter.fillRect(dst, c);
    }
  }
}

}  // namespace astro
