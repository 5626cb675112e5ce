// Track targets, rest values and writing clip values.
#include "platform/animation/detail/ClipPlayer.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

#include "platform/engine/Log.h"
#include "platform/render/AnimationTargets.h"

namespace astro::detail {

namespace {

// Connects a controller's tracks to live objects and moves clip values onto them. bind gives each
// track that finds its object a slot, shared by tracks with the same object and property, and
// stores the rest value there. enter puts slots the new clip does not use back to rest and
// force-writes the clip, then apply writes only values that differ from the last written. bind has
// to run before enter or apply is given a clip, since both index the per-clip slot lists it
// builds.
float clipTime(const AnimationClip& clip, float seconds) {
  // fmod by a zero length would give NaN, so a clip without length stays at time 0.
  if (clip.length <= 0.0f) return 0.0f;
  // With a length of 2, 5 seconds becomes time 1 in a looping clip and 2, the held end, in one
  // that does not loop.
  return clip.loop ? std::fmod(std::max(seconds, 0.0f), clip.length) : std::min(seconds, clip.length);
}

}  // namespace

void ClipPlayer::clear() {
  bound_ = false;
  bindings_.clear();
  clipBindings_.clear();
}

// Whatever the objects show at this moment becomes their rest value, so binding while a clip's
// values are still on them would make those values the rest.
void ClipPlayer::bind(GameObject& root, const AnimatorController& controller) {
  // Static, so all players share it: a missing child is logged once per controller, root name and
  // path.
  static std::set<std::string, std::less<>> reported;
  clear();
  bound_ = true;
  const auto& clips = controller.clips();
  clipBindings_.assign(clips.size(), {});
  for (size_t c = 0; c < clips.size(); ++c) {
    for (const AnimationTrack& track : clips[c].tracks) {
      GameObject* target = &root;
      if (!track.path.empty()) {
        Transform* t = root.transform().find(track.path);
        target = t ? &t->gameObject() : nullptr;
        std::string key = fmt::format("{}:{}:{}", controller.name(), root.name, track.path);
        if (!target && reported.insert(key).second) {
          log::error(fmt::format("ANIMATION {}: {} HAS NO CHILD \"{}\"", controller.name(), root.name, track.path));
        }
      }
      int index = -1;
      // Tracks of different clips that drive the same property of one object must find the same
      // slot, or each would hold its own rest and last values.
      for (size_t b = 0; target && b < bindings_.size(); ++b) {
        if (bindings_[b].target.get() == target && bindings_[b].property == track.property) index = static_cast<int>(b);
      }
      if (target && index < 0) {
        Binding b;
        b.target = Handle<GameObject>(target);
        b.property = track.property;
        switch (track.property) {
          case AnimatedProperty::Position:
            b.rest = target->transform().localPosition();
            break;
          case AnimatedProperty::Scale:
            b.rest = target->transform().localScale();
            break;
          case AnimatedProperty::Active:
            b.rest.x = target->activeSelf() ? 1.0f : 0.0f;
            break;
          case AnimatedProperty::Alpha: {
            auto alphas = target->getComponents<AlphaTarget>();
            b.rest.x = alphas.empty() ? 1.0f : alphas.front()->alpha();
            break;
          }
          case AnimatedProperty::Sprite: {
            auto sprites = target->getComponents<SpriteTarget>();
            if (!sprites.empty()) b.restSprite = sprites.front()->sprite();
            break;
          }
        }
        b.last = b.rest;
        bindings_.push_back(std::move(b));
        index = static_cast<int>(bindings_.size()) - 1;
      }
      // A track without a target stores -1 instead of being skipped, which keeps this list
      // parallel to the clip's tracks; write relies on that.
      clipBindings_[c].push_back(index);
    }
  }
}

void ClipPlayer::writeRest(Binding& b) {
  GameObject* target = b.target.get();
  if (!target) return;
  switch (b.property) {
    case AnimatedProperty::Position:
      target->transform().setLocalPosition(b.rest);
      break;
    case AnimatedProperty::Scale:
      target->transform().setLocalScale(b.rest);
      break;
    case AnimatedProperty::Active:
      target->setActive(b.rest.x > 0.5f);
      break;
    case AnimatedProperty::Alpha:
      for (AlphaTarget* a : target->getComponents<AlphaTarget>()) a->setAlpha(b.rest.x);
      break;
    case AnimatedProperty::Sprite:
      for (SpriteTarget* s : target->getComponents<SpriteTarget>()) s->setSprite(b.restSprite);
      break;
  }
  b.last = b.rest;
  // No frame has index -2, so the next sprite write goes through whichever frame it picks.
  b.lastFrame = -2;
}

void ClipPlayer::writeTrack(Binding& b, const AnimationTrack& track, float time, bool force) {
  GameObject* target = b.target.get();
  if (!target) return;
  if (track.property == AnimatedProperty::Sprite) {
    int frame = track.frameAt(time);
    if (frame < 0 || (!force && frame == b.lastFrame)) return;
    for (SpriteTarget* s : target->getComponents<SpriteTarget>())
      s->setSprite(track.frames[static_cast<size_t>(frame)]);
    b.lastFrame = frame;
    return;
  }
  glm::vec3 v = track.sample(time);
  // The comparison is with the last value written here, not with the object, so a value set by
  // other code stays until the sampled one changes.
  if (!force && v == b.last) return;
  b.last = v;
  Transform& t = target->transform();
  switch (track.property) {
    case AnimatedProperty::Position:
      // Two-component keys carry no z, so the object's current z is kept.
      t.setLocalPosition(track.components == 2 ? glm::vec3(v.x, v.y, t.localPosition().z) : v);
      break;
    case AnimatedProperty::Scale:
      t.setLocalScale(track.components == 2 ? glm::vec3(v.x, v.y, t.localScale().z) : v);
      break;
    case AnimatedProperty::Active:
      target->setActive(v.x > 0.5f);
      break;
    case AnimatedProperty::Alpha:
      for (AlphaTarget* a : target->getComponents<AlphaTarget>()) a->setAlpha(v.x);
      break;
    case AnimatedProperty::Sprite:
      break;
  }
}

void ClipPlayer::write(const AnimationClip& clip, int clipIndex, float seconds, bool force) {
  const float t = clipTime(clip, seconds);
  const auto& slots = clipBindings_[static_cast<size_t>(clipIndex)];
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    if (slots[i] >= 0) writeTrack(bindings_[static_cast<size_t>(slots[i])], clip.tracks[i], t, force);
  }
}

void ClipPlayer::enter(const AnimationClip* clip, int clipIndex, float seconds) {
  std::vector<bool> animated(bindings_.size(), false);
  if (clip) {
    for (int slot : clipBindings_[static_cast<size_t>(clipIndex)]) {
      if (slot >= 0) animated[static_cast<size_t>(slot)] = true;
    }
  }
  for (size_t b = 0; b < bindings_.size(); ++b) {
    if (!animated[b]) writeRest(bindings_[b]);
  }
  // Forced, because lastFrame is an index into the previous clip's frames: frame 0 of the new clip
  // may be another sprite under the same number.
  if (clip) write(*clip, clipIndex, seconds, true);
}

void ClipPlayer::apply(const AnimationClip& clip, int clipIndex, float seconds) {
  write(clip, clipIndex, seconds, false);
}

void ClipPlayer::restoreAll() {
  for (Binding& b : bindings_) writeRest(b);
}

}  // namespace astro::detail
