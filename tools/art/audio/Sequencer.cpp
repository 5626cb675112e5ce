// The music sequencer: a score of sections, each a set of tracks written bar by bar, played
// in the order of its form by the instruments of art/audio/instrumentos.json. The track is
// rendered on a circular timeline, so release tails and echoes run over the loop point into
// the start and the music loops without a seam.
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "Audio.h"
#include "Voice.h"

namespace astro::audio {

namespace {

// Turns a score into a stereo track. buildMusic loads the instruments that lie beside the score
// and adds up the bars of its form, which fixes the buffer length. Each track then has its bars
// parsed into notes, renders them into a mono bus of its own and is panned into the shared left
// and right buffers. Only the finished sum is normalised and written, so an error thrown while
// parsing leaves no output file.
struct Instrument {
  std::vector<LayerRecipe> layers;
  // Pan runs from -1 (left) to 1 (right); legato is the share of a note's length that it is held.
  float gain = 0.5f, pan = 0, legato = 0.9f;
  float echoDelay = 0, echoFeedback = 0, echoMix = 0;
};

struct Note {
  std::vector<double> hz;  ///< empty for a rest; a drum hit plays at 1 (the layers' own pitch)
  int steps = 1;
  float velocity = 1;
};

std::map<std::string, Instrument> loadInstruments(const std::filesystem::path& path) {
  const auto doc = readJson(path);
  const std::string file = path.filename().string();
  std::map<std::string, Instrument> out;
  for (const auto& [name, j] : doc.items()) {
    if (name == "comment") continue;
    const std::string where = file + ": instrument " + name;
    Instrument ins;
    if (!j.contains("layers") || !j["layers"].is_array()) throw SourceError(where + ": needs a \"layers\" list");
    for (size_t k = 0; k < j["layers"].size(); ++k)
      ins.layers.push_back(LayerRecipe::from(j["layers"][k], where + ", layer " + std::to_string(k), true));
    ins.gain = j.value("gain", ins.gain);
    ins.pan = j.value("pan", ins.pan);
    ins.legato = j.value("legato", ins.legato);
    if (j.contains("echo")) {
      // An "echo" object turns the echo on even when empty, since each missing value becomes 0.3;
      // without the object the mix stays 0 and buildMusic skips the echo.
      ins.echoDelay = j["echo"].value("delay", 0.3f);
      ins.echoFeedback = j["echo"].value("feedback", 0.3f);
      ins.echoMix = j["echo"].value("mix", 0.3f);
    }
    out[name] = ins;
  }
  return out;
}

/// "C4-2", "A3+C4+E4-16@0.7", "x", ".-4": notes, chords, drum hits and rests.
std::vector<Note> parseBar(const std::string& bar, int stepsPerBar, const std::string& where) {
  std::vector<Note> notes;
  std::istringstream in(bar);
  std::string tok;
  int total = 0;
  while (in >> tok) {
    Note n;
    std::string body = tok;
    if (auto at = body.find('@'); at != std::string::npos) {
      n.velocity = std::stof(body.substr(at + 1));
      body = body.substr(0, at);
    }
    if (auto dash = body.rfind('-'); dash != std::string::npos && dash > 0) {
      const std::string len = body.substr(dash + 1);
      if (len.empty() || len.find_first_not_of("0123456789") != std::string::npos)
        throw SourceError(where + ": \"" + tok + "\" has a bad length after '-'");
      n.steps = std::stoi(len);
      body = body.substr(0, dash);
    }
    if (body == "x") {
      // One entry makes the render loop run once for a hit. A rest leaves the list empty, so
      // nothing sounds, but its steps still count.
      n.hz.push_back(1.0);
    } else if (body != ".") {
      std::istringstream parts(body);
      std::string p;
      while (std::getline(parts, p, '+')) n.hz.push_back(noteFrequency(p, where));
    }
    total += n.steps;
    notes.push_back(n);
  }
  // Each bar is placed by its index, so a wrong count would overlap the next bar or leave a gap.
  // With 16 steps, "C4-8 .-4 E4-4" passes as 8 + 4 + 4.
  if (total != stepsPerBar) {
    throw SourceError(where + ": the bar counts " + std::to_string(total) + " steps, a bar has " +
                      std::to_string(stepsPerBar));
  }
  return notes;
}

}  // namespace

int buildMusic(const std::filesystem::path& scorePath, const std::filesystem::path& out, std::optional<float> quality) {
  const auto score = readJson(scorePath);
  const std::string file = scorePath.filename().string();
  const auto instruments = loadInstruments(scorePath.parent_path() / "instrumentos.json");
  const double tempo = score.value("tempo", 100.0);
  const int stepsPerBar = score.value("stepsPerBar", 16);
  // At tempo 100 a step lasts 60 / 100 / 4 = 0.15 s, so a bar of 16 steps lasts 2.4 s.
  const double stepSeconds = 60.0 / tempo / 4.0;  // a step is a sixteenth note
  if (!score.contains("form") || !score.contains("sections") || !score.contains("tracks"))
    throw SourceError(file + ": needs \"tracks\", \"sections\" and \"form\"");

  std::vector<std::string> form = score["form"].get<std::vector<std::string>>();
  size_t bars = 0;
  for (const auto& sec : form) {
    if (!score["sections"].contains(sec))
      throw SourceError(file + ": the form names an unknown section \"" + sec + "\"");
    // A section counts again each time the form names it.
    bars += score["sections"][sec].value("bars", 1u);
  }
  const double seconds = static_cast<double>(bars) * stepsPerBar * stepSeconds;
  const size_t frames = static_cast<size_t>(std::llround(seconds * kSampleRate));
  std::vector<float> left(frames, 0.0f), right(frames, 0.0f);

  for (const auto& [trackName, track] : score["tracks"].items()) {
    const std::string insName = track.value("instrument", trackName);
    auto it = instruments.find(insName);
    if (it == instruments.end())
      throw SourceError(file + ": track " + trackName + " plays an unknown instrument \"" + insName + "\"");
    const Instrument& ins = it->second;
    std::vector<float> bus(frames, 0.0f);
    size_t barIndex = 0;
    for (const auto& sec : form) {
      const auto& section = score["sections"][sec];
      const size_t secBars = section.value("bars", 1u);
      // A section may leave a track out: the track is silent there, and barIndex still moves on
      // below to keep it in time with the others.
      if (section.contains(trackName)) {
        const auto& lines = section[trackName];
        if (!lines.is_array() || lines.empty())
          throw SourceError(file + ": section " + sec + ", track " + trackName + ": needs a list of bars");
        for (size_t b = 0; b < secBars; ++b) {
          // a shorter list repeats to fill the section
          const std::string where =
              file + ": section " + sec + ", track " + trackName + ", bar " + std::to_string(b % lines.size() + 1);
          // Two lines in a section of four bars play as 1, 2, 1, 2; lines beyond the section's bar
          // count are never read.
          const auto notes = parseBar(lines[b % lines.size()].get<std::string>(), stepsPerBar, where);
          int step = 0;
          for (const auto& n : notes) {
            // The time is worked out from the start of the track, not added up note by note, so
            // rounding to samples cannot build up. Bar index 2, step 4 is (2 * 16 + 4) * 0.15 =
            // 5.4 s.
            const double t = (static_cast<double>(barIndex + b) * stepsPerBar + step) * stepSeconds;
            const auto at = static_cast<long>(std::llround(t * kSampleRate));
            // Four steps of 0.15 s at legato 0.9 hold for 0.54 s; the next note still starts after
            // the full 0.6 s.
            const auto hold = static_cast<float>(n.steps * stepSeconds * ins.legato);
            for (double hz : n.hz)
              for (const auto& l : ins.layers) renderLayer(l, bus, at, hz, n.velocity, hold, true);
            step += n.steps;
          }
        }
      }
      barIndex += secBars;
    }
    // The echo needs the whole track in the bus, and runs before the pan so both sides get the
    // same echoes.
    if (ins.echoMix > 0) echo(bus, ins.echoDelay, ins.echoFeedback, ins.echoMix, true);
    // The track's pan replaces the instrument's, while its gain multiplies the instrument's.
    const float pan = track.value("pan", ins.pan);
    const float gain = track.value("gain", 1.0f) * ins.gain;
    // Equal-power pan: the squares of both gains add up to gain squared at every position. Pan 0
    // gives each side about 0.707 of the gain, and -1 puts it all on the left.
    const float lg = gain * std::cos((pan + 1) * static_cast<float>(M_PI) / 4);
    const float rg = gain * std::sin((pan + 1) * static_cast<float>(M_PI) / 4);
    for (size_t i = 0; i < frames; ++i) {
      left[i] += bus[i] * lg;
      right[i] += bus[i] * rg;
    }
  }
  std::vector<float> stereo(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    stereo[2 * i] = left[i];
    stereo[2 * i + 1] = right[i];
  }
  // The level is set once on the full mix, which keeps the balance between tracks.
  Level lv = normalise(stereo, score.value("rmsTarget", -18.0), score.value("ceiling", -1.0));
  // The caller's quality wins over the score's, and 0.4 applies when neither gives one.
  writeOgg(out, stereo, quality.value_or(score.value("quality", 0.4f)), score.value("title", out.stem().string()));
  std::printf("%-22s %9.1f %9.1f %6.1fs  (%zu bars at %.0f bpm)\n", out.filename().string().c_str(), lv.peakDb,
              lv.rmsDb, seconds, bars, tempo);
  return 0;
}

}  // namespace astro::audio
