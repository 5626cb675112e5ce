// Reading a state machine's JSON document, with faults named by their place in it.
#include "platform/animation/detail/ControllerReader.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

#include "platform/base/OutsideFile.h"

namespace astro::detail {

using nlohmann::json;

namespace {

// With an empty place only the fault itself is shown. Because this never returns, callers may use
// a pointer or index right after the check that calls it.
[[noreturn]] void fault(const std::string& where, const std::string& what) {
  throw std::runtime_error(where.empty() ? what : where + ": " + what);
}

// Returns a pointer into the document, so it lives no longer than the JSON, or null when the key
// is absent. A key that is present with the JSON value null still gives a pointer, so it fails the
// callers' type checks and does not fall back to a default.
const json* member(const json& o, const char* key) {
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

// Times, speeds, positions and thresholds of an animation stay far inside this; a larger number
// is a fault of the file, never a value to animate with.
constexpr double kLargest = 1e6;

// A missing key gives the fallback as it is, with no range check; readTrack relies on this by
// passing -1 to notice a missing time. A key that is present must hold a number within kLargest
// either way.
float number(const json& o, const char* key, float fallback, const std::string& where) {
  const json* v = member(o, key);
  if (!v) return fallback;
  if (!v->is_number()) fault(where, fmt::format("\"{}\" must be a number", key));
  // The range is checked on the JSON value before get<float>, since converting a double too large
  // for a float is undefined in C++. A value such as 2e6 stops the reading here.
  if (!numberWithin(*v, -kLargest, kLargest)) {
    fault(where, fmt::format("\"{}\" is {}, outside -{:.10g} to {:.10g}", key, v->dump(), kLargest, kLargest));
  }
  return v->get<float>();
}

// A number inside a key's value or a default, with the same bounds.
float bounded(const json& v, const std::string& where) {
  if (!numberWithin(v, -kLargest, kLargest))
    fault(where, fmt::format("{} is outside -{:.10g} to {:.10g}", v.dump(), kLargest, kLargest));
  return v.get<float>();
}

bool flag(const json& o, const char* key, bool fallback, const std::string& where) {
  const json* v = member(o, key);
  if (!v) return fallback;
  if (!v->is_boolean()) fault(where, fmt::format("\"{}\" must be true or false", key));
  return v->get<bool>();
}

// The required argument decides only what a missing key does. An empty string in the file passes
// in both cases, so with required set to false the caller cannot tell an absent key from an empty
// one.
std::string text(const json& o, const char* key, const std::string& where, bool required = true) {
  const json* v = member(o, key);
  if (!v) {
    if (required) fault(where, fmt::format("needs \"{}\"", key));
    return {};
  }
  if (!v->is_string()) fault(where, fmt::format("\"{}\" must be a string", key));
  return v->get<std::string>();
}

}  // namespace

/// Builds a controller from its JSON document.
class ControllerReader {
 public:
  explicit ControllerReader(AnimatorController& c) : c_(c) {}

  // The order matters. States look up clips by name through clipIndex_, and transitions look up
  // parameters and states in the controller, so each must be filled before its readers run. A
  // fault thrown midway leaves whatever was read before it in the controller.
  void read(const json& doc) {
    if (!doc.is_object()) fault("", "the file is not a JSON object");
    readParameters(doc);
    if (const json* clips = member(doc, "clips")) {
      if (!clips->is_object()) fault("clips", "must be an object of clips by name");
      for (const auto& [name, clip] : clips->items()) {
        c_.clips_.push_back(readClip(clip, name, fmt::format("clip \"{}\"", name)));
        clipIndex_[name] = static_cast<int>(c_.clips_.size()) - 1;
      }
    }
    readStates(doc);
    readTransitions(doc);
  }

 private:
  void readParameters(const json& doc) {
    const json* list = member(doc, "parameters");
    if (!list) return;
    if (!list->is_array()) fault("parameters", "must be a list");
    for (size_t i = 0; i < list->size(); ++i) {
      const json& p = (*list)[i];
      std::string where = fmt::format("parameter {}", i + 1);
      if (!p.is_object()) fault(where, "must be an object");
      AnimatorParameter param;
      param.name = text(p, "name", where);
      where = fmt::format("parameter \"{}\"", param.name);
      if (c_.findParameter(param.name) >= 0) fault(where, "is declared twice");
      std::string type = text(p, "type", where);
      if (type == "bool") {
        param.type = ParameterType::Bool;
        param.defaultValue = flag(p, "default", false, where) ? 1.0f : 0.0f;
      } else if (type == "trigger") {
        param.type = ParameterType::Trigger;
      } else if (type == "int") {
        param.type = ParameterType::Int;
        const json* d = member(p, "default");
        // The JSON type decides, not the value: 3 passes, but 3.0 is parsed as a floating number
        // and refused.
        if (d && !d->is_number_integer()) fault(where, "\"default\" must be a whole number");
        param.defaultValue = d ? bounded(*d, where) : 0.0f;
      } else if (type == "float") {
        param.type = ParameterType::Float;
        param.defaultValue = number(p, "default", 0.0f, where);
      } else {
        fault(where, fmt::format("type \"{}\" is not bool, int, float or trigger", type));
      }
      c_.parameters_.push_back(std::move(param));
    }
  }

  // Packs a key's value into a vec3 whatever the property: alpha and active use x alone, with
  // active as 1 or 0. For position and scale it also writes track.components, the number of axes
  // in use, so the track changes as its keys are read.
  glm::vec3 readValue(const json& v, AnimationTrack& track, const std::string& where) {
    switch (track.property) {
      case AnimatedProperty::Alpha:
        if (!v.is_number()) fault(where, "an alpha key's value must be a number");
        return {bounded(v, where), 0.0f, 0.0f};
      case AnimatedProperty::Active:
        if (!v.is_boolean()) fault(where, "an active key's value must be true or false");
        return {v.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f};
      default:
        break;
    }
    // One number scales x and y alike: 0.5 becomes (0.5, 0.5, 1) with two components. A position
    // has no such short form and goes on to the array check, which refuses a lone number.
    if (track.property == AnimatedProperty::Scale && v.is_number()) {
      track.components = 2;
      const float f = bounded(v, where);
      return {f, f, 1.0f};
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3) fault(where, "the value must be [x, y] or [x, y, z]");
    // Starts at zero so that an axis the file leaves out has a value: [3, 4] gives (3, 4, 0) and
    // two components.
    glm::vec3 out(0.0f);
    for (size_t k = 0; k < v.size(); ++k) {
      if (!v[k].is_number()) fault(where, "the value must hold numbers");
      out[static_cast<int>(k)] = bounded(v[k], where);
    }
    track.components = static_cast<int>(v.size());
    return out;
  }

  void readFrames(const json& o, AnimationTrack& track, const std::string& where) {
    std::string atlasName = text(o, "atlas", where);
    // The atlas may come back null. Reading goes on then, and each frame becomes a placeholder
    // Sprite with no atlas, so the track keeps its number of frames.
    auto atlas = Atlas::load(atlasName);
    const json* frames = member(o, "frames");
    if (!frames || !frames->is_array() || frames->empty()) fault(where, "needs \"frames\", a list of frame names");
    track.fps = number(o, "fps", 12.0f, where);
    if (track.fps <= 0.0f) fault(where, "\"fps\" must be above 0");
    for (const json& f : *frames) {
      if (!f.is_string()) fault(where, "frame names must be strings");
      // A missing frame is logged once and shows as a placeholder.
      track.frames.push_back(atlas ? Sprite::find(atlas, f.get<std::string>()) : Sprite{nullptr, -1, true});
    }
  }

  AnimationTrack readTrack(const json& t, const std::string& where) {
    if (!t.is_object()) fault(where, "must be an object");
    AnimationTrack track;
    track.path = text(t, "path", where, false);
    std::string property = text(t, "property", where);
    static const std::map<std::string, AnimatedProperty, std::less<>> kProperties{
        {"sprite", AnimatedProperty::Sprite},
        {"position", AnimatedProperty::Position},
        {"scale", AnimatedProperty::Scale},
        {"alpha", AnimatedProperty::Alpha},
        {"active", AnimatedProperty::Active}};
    auto p = kProperties.find(property);
    if (p == kProperties.end()) {
      fault(where, fmt::format("property \"{}\" is not sprite, position, scale, alpha or active", property));
    }
    track.property = p->second;
    // Sprite tracks are made of frames at a fixed rate, so they leave here, and "interpolation"
    // and "keys" are not looked at for them.
    if (track.property == AnimatedProperty::Sprite) {
      readFrames(t, track, where);
      return track;
    }
    std::string interpolation = text(t, "interpolation", where, false);
    if (!interpolation.empty() && interpolation != "linear" && interpolation != "step") {
      fault(where, "\"interpolation\" must be \"linear\" or \"step\"");
    }
    track.linear = interpolation != "step";
    const json* keys = member(t, "keys");
    if (!keys || !keys->is_array() || keys->empty()) fault(where, "needs \"keys\", a list of {time, value}");
    for (size_t k = 0; k < keys->size(); ++k) {
      const json& key = (*keys)[k];
      std::string at = fmt::format("{}, key {}", where, k + 1);
      if (!key.is_object() || !member(key, "value")) fault(at, "needs \"time\" and \"value\"");
      // The fallback of -1 turns a missing time into a negative one, so the next check catches
      // both with one message.
      float time = number(key, "time", -1.0f, at);
      if (time < 0.0f) fault(at, "needs a \"time\" of 0 or more");
      // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 stops at key 3. The times
      // therefore never fall from one key to the next.
      if (!track.times.empty() && time < track.times.back()) fault(at, "times must not go backwards");
      track.times.push_back(time);
      track.values.push_back(readValue(key["value"], track, at));
    }
    return track;
  }

  AnimationClip readClip(const json& o, std::string name, const std::string& where) {
    if (!o.is_object()) fault(where, "must be an object");
    AnimationClip clip;
    clip.name = std::move(name);
    clip.loop = flag(o, "loop", true, where);
    if (member(o, "frames")) {
      // Shorthand: the object's own sprite frames.
      AnimationTrack frames;
      frames.property = AnimatedProperty::Sprite;
      readFrames(o, frames, where);
      clip.tracks.push_back(std::move(frames));
    }
    if (const json* tracks = member(o, "tracks")) {
      if (!tracks->is_array()) fault(where, "\"tracks\" must be a list");
      for (size_t i = 0; i < tracks->size(); ++i) {
        clip.tracks.push_back(readTrack((*tracks)[i], fmt::format("{}, track {}", where, i + 1)));
      }
    }
    if (const json* events = member(o, "events")) {
      if (!events->is_array()) fault(where, "\"events\" must be a list");
      for (size_t i = 0; i < events->size(); ++i) {
        std::string at = fmt::format("{}, event {}", where, i + 1);
        const json& e = (*events)[i];
        if (!e.is_object()) fault(at, "must be an object");
        AnimationEvent ev{number(e, "time", 0.0f, at), text(e, "name", at)};
        if (ev.time < 0.0f) fault(at, "\"time\" must be 0 or more");
        clip.events.push_back(std::move(ev));
      }
    }
    // Without a "length" the clip lasts as long as its longest track or its last event, whichever
    // is later: tracks of 0.8 and 1.2 with an event at 1.5 give 1.5. A "length" in the file
    // replaces this and may be shorter. A clip with no tracks and no events gets 0.
    float longest = 0.0f;
    for (const auto& t : clip.tracks) longest = std::max(longest, t.length());
    for (const auto& e : clip.events) longest = std::max(longest, e.time);
    clip.length = number(o, "length", longest, where);
    if (clip.length < 0.0f) fault(where, "\"length\" must be 0 or more");
    return clip;
  }

  // A state's clip: the name of one of the clips, or a clip of its own.
  int stateClip(const json& clip, const std::string& stateName, const std::string& where, const char* member) {
    if (clip.is_string()) {
      auto it = clipIndex_.find(clip.get<std::string>());
      if (it == clipIndex_.end())
        fault(where, fmt::format("clip \"{}\" is not among the clips", clip.get<std::string>()));
      return it->second;
    }
    // Here member is the parameter, a suffix such as ", clip" for the fault's place, and hides the
    // function of that name. The new clip takes the name passed in but is not put in clipIndex_,
    // so no other state can refer to it.
    c_.clips_.push_back(readClip(clip, stateName, where + member));
    return static_cast<int>(c_.clips_.size()) - 1;
  }

  void readStates(const json& doc) {
    const json* list = member(doc, "states");
    // An empty list is refused too, which is what lets defaultState_ fall back to 0 below.
    if (!list || !list->is_array() || list->empty()) fault("states", "needs at least one state");
    for (size_t i = 0; i < list->size(); ++i) {
      const json& s = (*list)[i];
      std::string where = fmt::format("state {}", i + 1);
      if (!s.is_object()) fault(where, "must be an object");
      AnimatorState state;
      state.name = text(s, "name", where);
      where = fmt::format("state \"{}\"", state.name);
      if (c_.findState(state.name) >= 0) fault(where, "is declared twice");
      state.speed = number(s, "speed", 1.0f, where);
      if (const json* clip = member(s, "clip")) state.clip = stateClip(*clip, state.name, where, ", clip");
      if (const json* gentle = member(s, "gentleClip")) {
        // A clip below 0 means the state has none. The gentle clip copies its timing from the
        // state's clip, so without one there is nothing to copy and no index to use.
        if (state.clip < 0) fault(where, "has a \"gentleClip\" but no \"clip\"");
        state.gentleClip = stateClip(*gentle, state.name + ".gentle", where, ", gentleClip");
        // The gentle clip only changes what is drawn: the state keeps its own clip's timing.
        AnimationClip& calmo = c_.clips_[static_cast<size_t>(state.gentleClip)];
        // Both references are taken only after the two stateClip calls, because such a call may
        // append to clips_ and could move its elements.
        const AnimationClip& proprio = c_.clips_[static_cast<size_t>(state.clip)];
        calmo.length = proprio.length;
        calmo.loop = proprio.loop;
        calmo.events.clear();
      }
      if (const json* behaviours = member(s, "behaviours")) {
        if (!behaviours->is_array()) fault(where, "\"behaviours\" must be a list of names");
        for (const json& b : *behaviours) {
          if (!b.is_string()) fault(where, "\"behaviours\" must be a list of names");
          state.behaviours.push_back(b.get<std::string>());
        }
      }
      c_.states_.push_back(std::move(state));
    }
    std::string initial = text(doc, "defaultState", "", false);
    // Without a "defaultState" the first state in the list is used. A name that matches no state
    // gives a negative index, caught on the next line.
    c_.defaultState_ = initial.empty() ? 0 : c_.findState(initial);
    if (c_.defaultState_ < 0) fault("defaultState", fmt::format("\"{}\" is not among the states", initial));
  }

  AnimatorCondition readCondition(const json& o, const std::string& where) {
    if (!o.is_object()) fault(where, "must be an object");
    AnimatorCondition cond;
    std::string name = text(o, "parameter", where);
    cond.parameter = c_.findParameter(name);
    if (cond.parameter < 0) fault(where, fmt::format("parameter \"{}\" is not declared", name));
    const AnimatorParameter& p = c_.parameters_[static_cast<size_t>(cond.parameter)];
    std::string mode = text(o, "mode", where, false);
    switch (p.type) {
      case ParameterType::Trigger:
        if (!mode.empty() && mode != "if") fault(where, "a trigger's condition can only be \"if\"");
        cond.mode = ConditionMode::If;
        break;
      case ParameterType::Bool:
        // A bool has two spellings. Without a mode, "value" chooses: true or missing means If,
        // false means IfNot. With a mode, "value" is not read.
        if (mode.empty()) {
          cond.mode = flag(o, "value", true, where) ? ConditionMode::If : ConditionMode::IfNot;
        } else if (mode == "if" || mode == "ifNot") {
          cond.mode = mode == "if" ? ConditionMode::If : ConditionMode::IfNot;
        } else {
          fault(where, "a bool's condition is \"if\" or \"ifNot\"");
        }
        break;
      case ParameterType::Int:
      case ParameterType::Float: {
        static const std::map<std::string, ConditionMode, std::less<>> kModes{{"greater", ConditionMode::Greater},
                                                                              {"less", ConditionMode::Less},
                                                                              {"equals", ConditionMode::Equals},
                                                                              {"notEqual", ConditionMode::NotEqual}};
        auto m = kModes.find(mode);
        // The type narrows the modes: an int may use all four, a float only greater and less, so
        // "equals" on a float is refused though the map holds it. A missing mode is an empty
        // string, which is not in the map.
        bool allowed = m != kModes.end() && (p.type == ParameterType::Int || m->second == ConditionMode::Greater ||
                                             m->second == ConditionMode::Less);
        if (!allowed) {
          fault(where, p.type == ParameterType::Int ? "an int's condition is greater, less, equals or notEqual"
                                                    : "a float's condition is greater or less");
        }
        cond.mode = m->second;
        // Checked apart from number, whose fallback would silently turn a missing threshold into
        // 0.
        if (!member(o, "value")) fault(where, "needs \"value\"");
        cond.threshold = number(o, "value", 0.0f, where);
        break;
      }
    }
    return cond;
  }

  void readTransitions(const json& doc) {
    const json* list = member(doc, "transitions");
    if (!list) return;
    if (!list->is_array()) fault("transitions", "must be a list");
    for (size_t i = 0; i < list->size(); ++i) {
      const json& t = (*list)[i];
      std::string where = fmt::format("transition {}", i + 1);
      if (!t.is_object()) fault(where, "must be an object");
      AnimatorTransition tr;
      std::string from = text(t, "from", where), to = text(t, "to", where);
      where = fmt::format("transition {} ({} -> {})", i + 1, from, to);
      // "any" is a reserved word here and wins over a state of that name, which could still be a
      // target but not a source.
      tr.from = from == "any" ? AnimatorTransition::kAnyState : c_.findState(from);
      if (from != "any" && tr.from < 0) fault(where, fmt::format("state \"{}\" is not among the states", from));
      tr.to = c_.findState(to);
      if (tr.to < 0) fault(where, fmt::format("state \"{}\" is not among the states", to));
      // An exit time has no default: the presence of the key is what sets hasExitTime, so 0 is a
      // real exit time and differs from none.
      if (const json* exit = member(t, "exitTime")) {
        if (!exit->is_number() || !numberWithin(*exit, 0.0, kLargest)) {
          fault(where, fmt::format("\"exitTime\" must be a number from 0 to {:.10g}", kLargest));
        }
        tr.hasExitTime = true;
        tr.exitTime = exit->get<float>();
      }
      tr.offset = number(t, "offset", 0.0f, where);
      tr.canTransitionToSelf = flag(t, "canTransitionToSelf", false, where);
      if (const json* conditions = member(t, "conditions")) {
        if (!conditions->is_array()) fault(where, "\"conditions\" must be a list");
        for (size_t k = 0; k < conditions->size(); ++k) {
          tr.conditions.push_back(readCondition((*conditions)[k], fmt::format("{}, condition {}", where, k + 1)));
        }
      }
      if (tr.conditions.empty() && !tr.hasExitTime)
        fault(where, "needs conditions or an \"exitTime\", or it never fires");
      // The size before the push is the index the transition will have: with four already stored,
      // this one is 4. The same number is filed under anyState_ or its source state, so each list
      // keeps the file's order.
      int index = static_cast<int>(c_.transitions_.size());
      if (tr.from == AnimatorTransition::kAnyState) {
        c_.anyState_.push_back(index);
      } else {
        c_.states_[static_cast<size_t>(tr.from)].transitions.push_back(index);
      }
      c_.transitions_.push_back(std::move(tr));
    }
  }

  AnimatorController& c_;
  std::map<std::string, int, std::less<>> clipIndex_;
};

void readController(AnimatorController& controller, const json& doc) {
  ControllerReader(controller).read(doc);
}

}  // namespace astro::detail
