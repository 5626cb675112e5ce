// Oscillators, envelopes, the filter, loudness, and the WAV and Ogg writers.
#include "Synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>

namespace astro::audio {

// Provides the steps that work on single samples and on whole buffers for both effects and music.
// An oscillator value passes through Filter, is scaled by the level from Envelope, and the mixed
// buffer ends in normalise and one of the writers. Noise and Filter carry state from sample to
// sample, so a rendered layer needs its own pair and must run in time order; Envelope and the
// periodic waves depend on their arguments alone. Unknown names and bad notes in the sources are
// reported as SourceError.
float Noise::next() {
  // These shifts never turn a nonzero state into zero. Zero would stay zero and give a constant
  // -1, which is why the constructor replaces seed 0 with 1.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 4294967296.0 * 2.0 - 1.0);
}

Wave waveFrom(const std::string& name, const std::string& where) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "saw") return Wave::Saw;
  if (name == "triangle") return Wave::Triangle;
  if (name == "noise") return Wave::Noise;
  throw SourceError(where + ": unknown wave \"" + name + "\" (sine, square, saw, triangle, noise)");
}

float oscillate(Wave wave, double phase, float duty, Noise& noise) {
  // Keeping just the fraction lets callers accumulate phase without wrapping it: 3.25 and -0.75
  // both become 0.25.
  phase -= std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
    case Wave::Square:
      return phase < duty ? 0.8f : -0.8f;
    case Wave::Saw:
      return static_cast<float>(2 * phase - 1) * 0.8f;
    case Wave::Triangle:
      // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back to -1.
      return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    case Wave::Noise:
      // Phase is ignored, so pitch settings do not change noise; each call moves the generator on.
      return noise.next();
  }
  return 0;
}

float Envelope::at(float t, float hold) const {
  if (t < 0) return 0;
  float level;
  if (t < a) {
    level = t / a;
  } else if (t < a + d) {
    // Falls from 1 to s over d seconds: with s 0.7, halfway through the decay the level is 0.85.
    level = 1 - (1 - s) * (t - a) / d;
  } else {
    level = s;
  }
  if (t > hold) {
    // The release starts from the level reached at `hold`, not from s, so a note let go during its
    // attack does not jump: with a 0.1 and hold 0.05 it fades from 0.5. The huge hold keeps the
    // inner call out of this branch, which ends the recursion.
    float held = at(hold, hold + 1e9f);
    float k = (t - hold) / std::max(r, 1e-4f);
    // The squared fade drops fast at first: halfway through the release a quarter of the held
    // level is left.
    return k >= 1 ? 0 : held * (1 - k) * (1 - k);
  }
  return level;
}

Envelope Envelope::from(const nlohmann::json& j, const std::string& where) {
  Envelope e;
  // A layer without "env" arrives here as null and takes the defaults.
  if (j.is_null()) return e;
  if (!j.is_object()) throw SourceError(where + ": env must be an object {a, d, s, r}");
  // Times of zero or less become 0.1 ms, about four samples, so the level still ramps rather than
  // jumping.
  e.a = std::max(j.value("a", e.a), 1e-4f);
  e.d = std::max(j.value("d", e.d), 1e-4f);
  e.s = j.value("s", e.s);
  e.r = std::max(j.value("r", e.r), 1e-4f);
  return e;
}

float Filter::process(float in, float cutoffHz) {
  if (kind_ == Kind::None) return in;
  // The clamp bounds the coefficient whatever cutoff a sweep asks for. Each of the two passes
  // below uses half of it.
  float f = 2.0f * std::sin(static_cast<float>(std::numbers::pi) * std::clamp(cutoffHz, 20.0f, 16000.0f) / kSampleRate);
  // two passes per sample keep the filter stable near the top of the range
  float high = 0;
  for (int k = 0; k < 2; ++k) {
    // The order matters: low is updated from the old band, high uses the new low, and band then
    // uses the new high. A higher q means a smaller damp_ and so a stronger resonance at the
    // cutoff.
    low_ += 0.5f * f * band_;
    high = in - low_ - damp_ * band_;
    band_ += 0.5f * f * high;
  }
  switch (kind_) {
    case Kind::Lowpass:
      return low_;
    case Kind::Highpass:
      return high;
    case Kind::Bandpass:
      return band_;
    case Kind::None:
      break;
  }
  return in;
}

Filter::Kind Filter::kindFrom(const std::string& name, const std::string& where) {
  if (name == "lowpass") return Kind::Lowpass;
  if (name == "highpass") return Kind::Highpass;
  if (name == "bandpass") return Kind::Bandpass;
  if (name == "none") return Kind::None;
  throw SourceError(where + ": unknown filter \"" + name + "\" (lowpass, highpass, bandpass, none)");
}

// The peak is taken over the whole buffer, the RMS over the loud windows. Silent or empty input
// leaves both at -120.
Level measure(const std::vector<float>& samples) {
  double peak = 0, sum = 0;
  size_t counted = 0;
  // RMS over 10 ms windows that are not silence, so a short sound with a tail is not
  // judged quieter than it sounds.
  const size_t window = kSampleRate / 100;
  for (size_t start = 0; start < samples.size(); start += window) {
    size_t end = std::min(samples.size(), start + window);
    double w = 0;
    for (size_t i = start; i < end; ++i) {
      double v = samples[i];
      peak = std::max(peak, std::abs(v));
      w += v * v;
    }
    // A mean square of 1e-6 is -60 dB.
    if (w / static_cast<double>(end - start) > 1e-6) {
      // Adding the window's sum, not its mean, weighs a shorter last window by the samples it has.
      sum += w;
      counted += end - start;
    }
  }
  Level l;
  if (peak > 0) l.peakDb = 20 * std::log10(peak);
  if (counted) l.rmsDb = 10 * std::log10(sum / static_cast<double>(counted));
  return l;
}

Level normalise(std::vector<float>& samples, double rmsTargetDb, double ceilingDb) {
  Level before = measure(samples);
  // Silence has no level to scale from, so it is returned untouched.
  if (before.peakDb <= -119) return before;
  // The smaller gain wins. With RMS -20, peak -3, target -16 and ceiling -1 the choices are 4 and
  // 2 dB, so 2 dB is applied and the RMS ends near -18, short of the target.
  double gainDb = std::min(rmsTargetDb - before.rmsDb, ceilingDb - before.peakDb);
  auto gain = static_cast<float>(std::pow(10.0, gainDb / 20));
  for (float& v : samples) v *= gain;
  // Measured again because the gain can lift or drop windows across the -60 dB limit, which
  // changes the RMS by more than the gain.
  return measure(samples);
}

namespace {

// Shifting out the low byte first writes little-endian, as WAV requires, whatever the byte order
// of the machine.
void put16(std::ofstream& out, uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.put(static_cast<char>((v >> (8 * k)) & 0xff));
}

int16_t toPcm(float v) {
  // Clamping comes before the conversion, since a value past full scale would not fit 16 bits.
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

void writeWav(const std::filesystem::path& path, const std::vector<float>& mono) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  auto bytes = static_cast<uint32_t>(mono.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44100 samples are 88200 data bytes, and the
  // field holds 88236.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kSampleRate);
  // Bytes per second, then bytes per frame and bits per sample; the three must agree with 16-bit
  // mono.
  put32(out, kSampleRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (float v : mono) put16(out, static_cast<uint16_t>(toPcm(v)));
}

void writeOgg(const std::filesystem::path& path, const std::vector<float>& stereo, float quality,
              const std::string& title) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kSampleRate, quality) != 0)
    throw std::runtime_error("the Vorbis encoder refused its settings");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
  vorbis_comment_add_tag(&vc, "ARTIST", "astronauta");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x41535452);  // a fixed serial keeps the bytes the same every build
  ogg_packet header, comments, codebooks;
  // A Vorbis stream must begin with these three packets in this order. The flush after them closes
  // their last page, so audio starts on a new one.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page og;
  auto writePage = [&](const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);

  const size_t frames = stereo.size() / 2;
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    size_t n = std::min(chunk, frames - pos);
    if (n == 0) {
      // Writing 0 samples tells the encoder that the input has ended. The last packet then carries
      // the end mark, and the page holding it stops the loop.
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) {
        buf[0][i] = stereo[2 * (pos + i)];
        buf[1][i] = stereo[2 * (pos + i) + 1];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    // Blocks do not line up with chunks: one chunk can yield several or none, so what is ready is
    // drained before more input is given.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  // vi is cleared last because the encoder state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
}

nlohmann::json readJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path.string() + ": cannot be read");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw SourceError(path.string() + ": not valid JSON: " + e.what());
  }
}

double noteFrequency(const std::string& note, const std::string& where) {
  static const int offsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
    throw SourceError(where + ": \"" + note + "\" is not a note (like C4, F#3, Bb2)");
  // Semitones above C in the same octave, looked up by letter: 'C' - 'A' is 2, and offsets[2] is
  // 0.
  int semis = offsets[note[0] - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semis;
    ++i;
  } else if (note[i] == 'b') {
    --semis;
    ++i;
  }
  // The octave must be a single digit that ends the name, so "C10" and "C-1" are refused.
  if (i >= note.size() || !std::isdigit(static_cast<unsigned char>(note[i])) || i + 1 != note.size())
    throw SourceError(where + ": \"" + note + "\" is not a note (like C4, F#3, Bb2)");
  int octave = note[i] - '0';
  // MIDI numbering, where C4 is 60 and A4 is 69. "Bb2" gives 12 * 3 + 10 = 46, about 116.5 Hz.
  int midi = 12 * (octave + 1) + semis;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace astro::audio
