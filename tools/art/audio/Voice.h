// One layer of a sound: an oscillator with pitch sweep, arpeggio, vibrato, tremolo, envelope
// and filter. Sound effects stack layers; instruments of the music are layers played at a note.
#pragma once

#include <string>
#include <vector>

#include "Synth.h"

namespace astro::audio {

struct LayerRecipe {
  Wave wave = Wave::Sine;
  double f0 = 440, f1 = 440;  ///< pitch at the start and the end of the sweep (Hz, or ratio)
  bool expCurve = true;
  float sweep = 0;    ///< seconds the sweep lasts (0: the whole hold)
  float start = 0;    ///< seconds after the sound's start
  float hold = 0.2f;  ///< seconds before the release
  Envelope env;
  float gain = 0.5f;
  float duty = 0.5f;
  float detuneCents = 0;
  float vibRate = 0, vibDepth = 0, vibDelay = 0;  ///< depth in semitones
  float tremRate = 0, tremDepth = 0;
  std::vector<int> arp;  ///< semitone steps
  float arpStep = 0.06f;
  bool arpLoop = false;
  Filter::Kind filter = Filter::Kind::None;
  float cut0 = 20000, cut1 = 20000, cutTime = 0, q = 0.8f;
  float pitchFrom = 1, pitchTime = 0;  ///< a fast drop into the pitch (drums)
  uint32_t seed = 1;

  /// `where` names the file and the entry for error messages. With `relative` the pitch
  /// fields are ratios of the note being played (instruments), otherwise Hertz.
  static LayerRecipe from(const nlohmann::json& j, const std::string& where, bool relative);
  float length() const { return start + hold + env.r; }
};

/// Adds the layer into `out` from sample `at`, at `baseHz` (1 for effects), scaled by
/// `velocity`; `holdOverride` > 0 replaces the hold (a note's length). With `wrap` the
/// samples past the end wrap around to the start, for tracks that loop.
void renderLayer(const LayerRecipe& layer, std::vector<float>& out, long at, double baseHz, float velocity,
                 float holdOverride, bool wrap);

/// A feedback echo over a mono bus; with `wrap` it runs two turns so the loop point is seamless.
void echo(std::vector<float>& bus, float delaySeconds, float feedback, float mix, bool wrap);

}  // namespace astro::audio
