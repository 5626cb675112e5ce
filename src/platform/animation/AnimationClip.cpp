// Sampling of keyed and sprite tracks.
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace astro {

float AnimationTrack::length() const {
  if (property == AnimatedProperty::Sprite) {
    return fps > 0.0f ? static_cast<float>(frames.size()) / fps : 0.0f;
  }
  return times.empty() ? 0.0f : times.back();
}

glm::vec3 AnimationTrack::sample(float seconds) const {
  if (values.empty()) return glm::vec3(0.0f);
  if (seconds <= times.front()) return values.front();
  if (seconds >= times.back()) return values.back();
  auto next = std::upper_bound(times.begin(), times.end(), seconds);
  size_t i = static_cast<size_t>(next - times.begin());
  if (!linear || property == AnimatedProperty::Active) return values[i - 1];
  float span = times[i] - times[i - 1];
  float t = span > 0.0f ? (seconds - times[i - 1]) / span : 1.0f;
  return values[i - 1] + (values[i] - values[i - 1]) * t;
}

int AnimationTrack::frameAt(float seconds) const {
  if (frames.empty()) return -1;
  int last = static_cast<int>(frames.size()) - 1;
  if (fps <= 0.0f || seconds <= 0.0f) return 0;
  // A hair of slack so a time that lands on a frame boundary shows the later frame.
  int index = static_cast<int>(std::floor(seconds * fps + 1e-4f));
  return std::clamp(index, 0, last);
}

}  // namespace astro
