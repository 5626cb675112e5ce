// Rendering one layer of a sound, and the echo shared by effects and music.
#include "Voice.h"

#include <cmath>
#include <set>

namespace astro::audio {

namespace {

// Parses a layer from JSON and renders it sample by sample. LayerRecipe::from checks the fields
// and fills in defaults; renderLayer then works out pitch, wave, filter and level for each sample
// and adds the result to the buffer, so layers and notes stack in whatever order they come. echo
// runs afterwards on the finished buffer. In wrap mode both treat the buffer as a circle.
std::pair<double, double> pair(const nlohmann::json& v, const std::string& where, const char* key) {
  // A single number stands for both ends, so the value does not sweep.
  if (v.is_number()) return {v.get<double>(), v.get<double>()};
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
    return {v[0].get<double>(), v[1].get<double>()};
  throw SourceError(where + ": \"" + key + "\" must be a number or [start, end]");
}

}  // namespace

LayerRecipe LayerRecipe::from(const nlohmann::json& j, const std::string& where, bool relative) {
  static const std::set<std::string> known = {"wave",    "freq", "ratio",  "curve",     "sweep",  "start",
                                              "dur",     "env",  "gain",   "duty",      "detune", "vibrato",
                                              "tremolo", "arp",  "filter", "pitchDrop", "seed",   "comment"};
  if (!j.is_object()) throw SourceError(where + ": a layer must be an object");
  for (const auto& [key, value] : j.items()) {
    // Refusing unknown keys makes a misspelt field stop the build instead of silently leaving a
    // default.
    if (!known.count(key)) throw SourceError(where + ": unknown field \"" + key + "\"");
  }
  LayerRecipe s;
  s.wave = waveFrom(j.value("wave", std::string("sine")), where);
  const char* pitchKey = relative ? "ratio" : "freq";
  if (j.contains(pitchKey)) {
    auto [a, b] = pair(j[pitchKey], where, pitchKey);
    s.f0 = a;
    s.f1 = b;
  } else if (relative) {
    // An instrument layer without a ratio plays at the note's own pitch.
    s.f0 = s.f1 = 1;
  } else if (s.wave != Wave::Noise) {
    throw SourceError(where + ": a tone needs \"freq\"");
  }
  s.expCurve = j.value("curve", std::string("exp")) != "linear";
  s.sweep = j.value("sweep", 0.0f);
  s.start = j.value("start", 0.0f);
  s.hold = j.value("dur", 0.2f);
  s.env = Envelope::from(j.value("env", nlohmann::json()), where);
  s.gain = j.value("gain", 0.5f);
  s.duty = j.value("duty", 0.5f);
  s.detuneCents = j.value("detune", 0.0f);
  s.seed = j.value("seed", 1u);
  if (j.contains("vibrato")) {
    const auto& v = j["vibrato"];
    s.vibRate = v.value("rate", 5.0f);
    s.vibDepth = v.value("depth", 0.2f);
    s.vibDelay = v.value("delay", 0.0f);
  }
  if (j.contains("tremolo")) {
    s.tremRate = j["tremolo"].value("rate", 8.0f);
    s.tremDepth = j["tremolo"].value("depth", 0.5f);
  }
  if (j.contains("arp")) {
    const auto& a = j["arp"];
    if (!a.contains("notes") || !a["notes"].is_array())
      throw SourceError(where + ": \"arp\" needs a \"notes\" list of semitones");
    for (const auto& k : a["notes"]) s.arp.push_back(k.get<int>());
    s.arpStep = a.value("step", 0.06f);
    s.arpLoop = a.value("loop", false);
  }
  if (j.contains("filter")) {
    const auto& f = j["filter"];
    s.filter = Filter::kindFrom(f.value("type", std::string("lowpass")), where);
    auto [c0, c1] = pair(f.value("cutoff", nlohmann::json(2000)), where, "cutoff");
    s.cut0 = static_cast<float>(c0);
    s.cut1 = static_cast<float>(c1);
    s.cutTime = f.value("time", 0.0f);
    s.q = f.value("q", 0.8f);
  }
  if (j.contains("pitchDrop")) {
    s.pitchFrom = j["pitchDrop"].value("from", 2.0f);
    s.pitchTime = j["pitchDrop"].value("time", 0.05f);
  }
  return s;
}

void renderLayer(const LayerRecipe& s, std::vector<float>& out, long at, double baseHz, float velocity,
                 float holdOverride, bool wrap) {
  // Music passes the note's length here; effects pass 0 and keep the recipe's hold.
  const float hold = holdOverride > 0 ? holdOverride : s.hold;
  const float total = hold + s.env.r;
  const long count = static_cast<long>(total * kSampleRate);
  const long begin = at + static_cast<long>(s.start * kSampleRate);
  const float sweep = s.sweep > 0 ? s.sweep : hold;
  const float cutTime = s.cutTime > 0 ? s.cutTime : total;
  const double detune = std::pow(2.0, s.detuneCents / 1200.0);
  // Mixing in the position gives a repeated drum hit different noise at each place, yet the same
  // noise in each build.
  Noise noise(s.seed * 7919u + static_cast<uint32_t>(at));
  Filter filter(s.filter, s.q);
  double phase = 0;
  const long size = static_cast<long>(out.size());
  for (long i = 0; i < count; ++i) {
    long idx = begin + i;
    if (wrap) {
      // In a buffer of 1000 samples, index 1005 lands on 5, which carries a release tail into the
      // start of the loop.
      idx %= size;
    } else if (idx >= size) {
      break;
    }
    const float t = static_cast<float>(i) / kSampleRate;
    const float k = std::min(t / sweep, 1.0f);
    // The exponential curve moves by equal ratios: from 880 to 220 it is at 440 halfway, where the
    // linear one is at 550. It divides by f0, so f0 must not be 0.
    double f = s.expCurve ? s.f0 * std::pow(s.f1 / s.f0, static_cast<double>(k)) : s.f0 + (s.f1 - s.f0) * k;
    f *= baseHz * detune;
    if (!s.arp.empty()) {
      size_t step = static_cast<size_t>(t / s.arpStep);
      // With three notes and a step of 0.06 s, t = 0.2 falls in step 3: a looping arpeggio is back
      // at note 0, the other stays on the last note.
      step = s.arpLoop ? step % s.arp.size() : std::min(step, s.arp.size() - 1);
      f *= std::pow(2.0, s.arp[step] / 12.0);
    }
    if (s.vibDepth > 0 && t > s.vibDelay) {
      // The sine is counted from the end of the delay, so the vibrato starts at zero and the pitch
      // does not jump.
      f *= std::pow(2.0, s.vibDepth / 12.0 * std::sin(2 * M_PI * s.vibRate * (t - s.vibDelay)));
    }
    // The pitch starts at pitchFrom times its value and decays towards it. After four time
    // constants about 2% of the extra is left, and it is dropped.
    if (s.pitchTime > 0 && t < s.pitchTime * 4) {
      f *= 1 + (s.pitchFrom - 1) * std::exp(-t / s.pitchTime);
    }
    // Adding up small phase steps keeps the wave continuous while f changes; computing phase as f
    // * t would make it jump.
    phase += f / kSampleRate;
    float v = oscillate(s.wave, phase, s.duty, noise);
    if (s.filter != Filter::Kind::None) {
      const float c = std::min(t / cutTime, 1.0f);
      const float cutoff = s.cut0 * std::pow(s.cut1 / s.cut0, c);
      v = filter.process(v, cutoff);
    }
    float amp = s.env.at(t, hold) * s.gain * velocity;
    if (s.tremDepth > 0) {
      // The factor swings between 1 and 1 - tremDepth, so tremolo lowers the level and never
      // raises it.
      amp *= 1 - s.tremDepth * 0.5f * (1 + static_cast<float>(std::sin(2 * M_PI * s.tremRate * t)));
    }
    out[static_cast<size_t>(idx)] += v * amp;
  }
}

void echo(std::vector<float>& bus, float delaySeconds, float feedback, float mix, bool wrap) {
  const size_t delay = static_cast<size_t>(delaySeconds * kSampleRate);
  // A delay of zero samples, or one as long as the buffer, leaves the sound dry.
  if (delay == 0 || delay >= bus.size()) return;
  std::vector<float> line(delay, 0.0f);
  std::vector<float> wet(bus.size(), 0.0f);
  // In wrap mode the first turn just fills the delay line with the end of the loop; the second
  // starts with those echoes and is the one kept. `pos` runs on between turns for that reason.
  const int turns = wrap ? 2 : 1;
  size_t pos = 0;
  for (int turn = 0; turn < turns; ++turn) {
    for (size_t i = 0; i < bus.size(); ++i) {
      float delayed = line[pos];
      // The slot is read before it is overwritten, so a sample returns after exactly `delay`
      // samples, and each further repeat is scaled by `feedback`: with feedback and mix at 0.3 the
      // repeats are 0.3, 0.09 and 0.027.
      line[pos] = bus[i] + delayed * feedback;
      pos = (pos + 1) % delay;
      if (turn == turns - 1) wet[i] = delayed;
    }
  }
  // The echo is mixed in last, so the second turn still reads the dry signal.
  for (size_t i = 0; i < bus.size(); ++i) bus[i] += wet[i] * mix;
}

}  // namespace astro::audio
