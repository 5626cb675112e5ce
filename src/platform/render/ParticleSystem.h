// A small particle effect: bursts and a steady stream of particles from its object, which fly,
// fall, change colour and size over their life, and die.
#pragma once

#include <glm/glm.hpp>
#include <random>
#include <vector>

#include "platform/render/Atlas.h"
#include "platform/render/Color.h"
#include "platform/render/Renderer.h"

namespace astro {

/// Particles live in the world: once emitted, they no longer follow their object. They move in
/// scaled time, so a paused game freezes them. Switching the component off hides and freezes it.
class ParticleSystem : public Renderer {
 public:
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
  };
  struct Burst {
    float time = 0.0f;  ///< seconds into each cycle
    int count = 0;
  };

  /// Seconds of one cycle of emission.
  float duration = 1.0f;
  /// Starts again after each cycle; otherwise emission ends after one.
  bool loop = true;
  /// Starts playing when the object first wakes.
  bool playOnAwake = true;
  /// Seconds a particle lives.
  Range startLifetime{1.0f, 1.0f};
  /// World units per second.
  Range startSpeed{2.0f, 2.0f};
  /// World units across.
  Range startSize{0.1f, 0.1f};
  Color startColor = Color::white();
  /// The colour a particle has at the end of its life (an alpha of 0 fades it out).
  Color endColor = Color::white();
  /// A particle's size at the end of its life, as a share of its start size.
  float endSize = 1.0f;
  /// Times 9.81 units per second squared, downwards.
  float gravityModifier = 0.0f;
  /// Particles alive at once, at most.
  int maxParticles = 1000;
  /// Particles per second while emitting.
  float rateOverTime = 10.0f;
  std::vector<Burst> bursts;
  /// Particles start within a disc of this radius around the object.
  float shapeRadius = 0.0f;
  /// Directions spread over this angle (degrees) around the object's up axis; 360 is all round.
  float shapeAngle = 360.0f;
  /// The particles' picture; empty draws plain squares.
  Sprite sprite;
  /// Seeds the effect's own random numbers (0: from the object's name), so runs repeat.
  unsigned seed = 0;

  /// Starts emitting from the start of a cycle (does nothing while already playing).
  void play();
  /// Stops emitting; particles in flight live out their lives unless clear is asked for.
  void stop(bool clearParticles = false);
  void clear();
  /// Emits count particles at once, playing or not.
  void emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && !finished_; }
  /// Playing, or particles still in flight.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  /// Moves the effect on by dt seconds (the render system calls this every frame).
  void simulate(float dt);

  void awake() override;
  Bounds bounds() const override;
  void draw(detail::Painter& painter) override;

 private:
  struct Particle {
    glm::vec2 position;
    glm::vec2 velocity;
    float age;
    float life;
    float size;
  };
  float pick(const Range& r);
  void spawn();

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  bool seeded_ = false;
  bool playing_ = false;
  bool finished_ = false;
  float time_ = 0.0f;
  float carry_ = 0.0f;
  std::size_t nextBurst_ = 0;
  Bounds bounds_;
};

}  // namespace astro
