// Sound effects: every entry of the recipe book becomes a mono 44.1 kHz 16-bit WAV.
#include <cmath>
#include <cstdio>

#include "Audio.h"
#include "Voice.h"

namespace astro::audio {

// Works through the recipe book one sound at a time: the layers are parsed first, since they set
// the default buffer length, then mixed into one mono buffer, echoed, faded out, brought to the
// book's loudness and written as a WAV. A malformed entry throws SourceError and ends the run,
// with the files of the entries before it already on disk.
int buildEffects(const std::filesystem::path& book, const std::filesystem::path& outDir) {
  const auto doc = readJson(book);
  const std::string file = book.filename().string();
  if (!doc.contains("sounds") || !doc["sounds"].is_array()) throw SourceError(file + ": needs a \"sounds\" list");
  const double rmsTarget = doc.value("rmsTarget", -16.0);
  const double ceiling = doc.value("ceiling", -1.0);
  std::printf("%-22s %9s %9s %7s\n", "sound", "peak dB", "RMS dB", "length");
  for (size_t i = 0; i < doc["sounds"].size(); ++i) {
    const auto& s = doc["sounds"][i];
    const std::string name = s.value("name", std::string());
    const std::string where = file + ": sound " + (name.empty() ? "#" + std::to_string(i) : name);
    if (name.empty()) throw SourceError(where + ": needs a \"name\"");
    if (!s.contains("layers") || !s["layers"].is_array() || s["layers"].empty())
      throw SourceError(where + ": needs a non-empty \"layers\" list");
    std::vector<LayerRecipe> layers;
    float length = 0;
    for (size_t k = 0; k < s["layers"].size(); ++k) {
      layers.push_back(LayerRecipe::from(s["layers"][k], where + ", layer " + std::to_string(k), false));
      length = std::max(length, layers.back().length());
    }
    float tail = 0;
    if (s.contains("echo")) tail = s["echo"].value("delay", 0.1f) * 4;
    // Without a "length" the longest layer decides, plus four delays for the echo to die down: 0.5
    // s of layers with a 0.1 s delay give 0.9 s.
    length = s.value("length", length + tail);
    std::vector<float> buf(static_cast<size_t>(length * kSampleRate), 0.0f);
    // Base pitch 1 leaves the recipe's Hertz as they are, and a hold override of 0 keeps each
    // layer's own "dur".
    for (const auto& l : layers) renderLayer(l, buf, 0, 1.0, 1.0f, 0, false);
    if (s.contains("echo")) {
      const auto& e = s["echo"];
      echo(buf, e.value("delay", 0.1f), e.value("feedback", 0.3f), e.value("mix", 0.3f), false);
    }
    // a short fade at the end so a cut tail never clicks
    const size_t fade = std::min(buf.size(), static_cast<size_t>(0.006 * kSampleRate));
    // The last sample is multiplied by 0. Fading before normalise makes the measured level that of
    // the finished sound.
    for (size_t k = 0; k < fade; ++k) buf[buf.size() - 1 - k] *= static_cast<float>(k) / fade;
    const double target = rmsTarget + s.value("loudness", 0.0);
    Level lv = normalise(buf, target, ceiling);
    writeWav(outDir / (name + ".wav"), buf);
    std::printf("%-22s %9.1f %9.1f %6.2fs\n", (name + ".wav").c_str(), lv.peakDb, lv.rmsDb, length);
  }
  return 0;
}

}  // namespace astro::audio
