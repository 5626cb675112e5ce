// Animation clips: sprite frames at a frame rate and simple property tracks (position, scale,
// alpha, active) on the animated object or its children, plus named events.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/Atlas.h"

namespace astro {

enum class AnimatedProperty { Sprite, Position, Scale, Alpha, Active };

/// One animated property of one object. Keyed tracks hold (time, value) keys; a sprite track
/// holds frames shown one after another at fps frames per second.
struct AnimationTrack {
  std::string path;  ///< the child "a/b" of the animated object, "" for the object itself
  AnimatedProperty property = AnimatedProperty::Position;
  /// Keyed tracks: times in seconds, ascending, and values (x, y, z; alpha and active in x).
  std::vector<float> times;
  std::vector<glm::vec3> values;
  /// Position and scale: 2 sets x and y and keeps z, 3 sets all three.
  int components = 3;
  /// Between keys: straight-line change (true) or hold the earlier key (false). Active holds.
  bool linear = true;
  /// Sprite tracks.
  std::vector<Sprite> frames;
  float fps = 12.0f;

  /// Seconds until the last key or the end of the last frame.
  float length() const;
  /// The keyed value at a time (clamped to the first and last keys).
  glm::vec3 sample(float seconds) const;
  /// The frame shown at a time (clamped to the last frame).
  int frameAt(float seconds) const;
};

struct AnimationEvent {
  float time = 0.0f;  ///< seconds into the clip
  std::string name;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;  ///< seconds; at least the longest track
  bool loop = true;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

}  // namespace astro
