// The sound synthesiser and the music sequencer, run on small recipes and scores: loops carry
// their tails over the loop point, loudness is normalised under the ceiling, and bad sources
// are refused with the file and the place.
#include <gtest/gtest.h>

#include <fstream>

#include "Audio.h"
#include "Synth.h"
#include "art/AudioFiles.h"

namespace {

// Gives each test an empty folder named after it, cleared before the test in case an earlier run
// left files and removed afterwards.
class AudioSources : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("astro_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path write(const std::string& name, const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the file is complete when its path
    // is returned.
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  // Catches only SourceError, so any other exception still fails the test. A run that throws
  // nothing gives "(no error)", which matches none of the expected messages and shows plainly in
  // the failure text.
  std::string errorOf(const std::function<void()>& run) {
    try {
      run();
    } catch (const astro::audio::SourceError& e) {
      return e.what();
    }
    return "(no error)";
  }
  std::filesystem::path dir_;
};

// The two instruments cross the loop point in different ways: sino by its long release of 0.6, eco
// by an echo at 0.45, since its own release is only 0.01.
const char* kInstruments = R"({
  "sino": {"gain": 0.5, "legato": 1.0,
           "layers": [{"wave": "sine", "env": {"a": 0.001, "d": 0.05, "s": 0.8, "r": 0.6}}]},
  "eco":  {"gain": 0.5, "legato": 1.0, "echo": {"delay": 0.45, "feedback": 0.1, "mix": 0.8},
           "layers": [{"wave": "triangle", "env": {"a": 0.001, "d": 0.02, "s": 0.5, "r": 0.01}}]}
})";

// The first bar is always a full rest and the given text is the second, which is why the expected
// faults name bar 2. At tempo 120 a bar of 16 steps lasts 2 s, so a step is 0.125 s.
std::string oneBarScore(const std::string& track, const std::string& bar) {
  return R"({"tempo": 120, "stepsPerBar": 16, "tracks": {")" + track + R"(": {}},
             "sections": {"s": {"bars": 2, ")" +
         track + R"(": [".-16", ")" + bar + R"("]}},
             "form": ["s"]})";
}

TEST_F(AudioSources, aLoopCarriesReleaseTailsAndEchoesOverItsEndIntoItsStart) {
  write("instrumentos.json", kInstruments);
  // Two bars of 2 s; the only note is the very last sixteenth of the second bar.
  for (const char* instrument : {"sino", "eco"}) {
    SCOPED_TRACE(instrument);
    // Fifteen steps of rest put the note from 3.875 s to 4.0 s, right against the end, so whatever
    // rings on has to appear at the start of the loop.
    const auto score = write(std::string("musica_") + instrument + ".json", oneBarScore(instrument, ".-15 A4-1"));
    const auto out = dir_ / (std::string(instrument) + ".ogg");
    ASSERT_EQ(astro::audio::buildMusic(score, out), 0);
    const auto pcm = astro::test::decodeOgg(out);
    // The length stays at two bars of 2 s: the tail is folded into the start, not added to the
    // end.
    ASSERT_NEAR(pcm.left.size() / 44100.0, 4.0, 0.01);
    EXPECT_GT(astro::test::rmsDb(pcm, 0.0, 0.5), -40.0) << "the tail did not wrap into the start";
    // The window opens at 1.6 s, after the wrapped tail has had time to die away, and closes
    // before the note at 3.875 s.
    EXPECT_LT(astro::test::rmsDb(pcm, 1.6, 3.6), -60.0) << "sound where the score is silent";
    EXPECT_GT(astro::test::rmsDb(pcm, 3.88, 4.0), -30.0);
  }
}

TEST_F(AudioSources, scoresWithFaultsAreRefusedNamingTheirPlace) {
  // buildMusic is given only the score's path, so the instruments are written next to the score.
  write("instrumentos.json", kInstruments);
  // One fault per score. In the first, 4 + 4 steps make 8 where the bar needs 16; harpa is missing
  // from the instruments written above.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {oneBarScore("sino", "A4-4 .-4"),
       "musica_t.json: section s, track sino, bar 2: the bar counts 8 steps, a bar has 16"},
      {oneBarScore("sino", "H4-16"), "musica_t.json: section s, track sino, bar 2: \"H4\" is not a note"},
      {oneBarScore("sino", "A4-x .-12"), "musica_t.json: section s, track sino, bar 2: \"A4-x\" has a bad length"},
      {oneBarScore("harpa", "A4-16"), "musica_t.json: track harpa plays an unknown instrument \"harpa\""},
      {R"({"tracks": {}, "sections": {}, "form": ["coro"]})",
       "musica_t.json: the form names an unknown section \"coro\""},
      {"{ \"tempo\": ", "musica_t.json: not valid JSON"},
  };
  for (const auto& [score, expected] : cases) {
    const auto path = write("musica_t.json", score);
    const std::string error = errorOf([&] { astro::audio::buildMusic(path, dir_ / "t.ogg"); });
    // Searches for the expected text instead of comparing whole messages, since the parser's own
    // words may follow "not valid JSON".
    EXPECT_NE(error.find(expected), std::string::npos) << "expected: " << expected << "\n     got: " << error;
  }
}

TEST_F(AudioSources, effectsReachTheirLoudnessWithoutPassingTheCeiling) {
  // baixo is zumbido with a loudness of -6 and nothing else changed, so their difference shows
  // that setting alone. estalo is two very short sounds 0.3 apart, with little energy for its
  // peak.
  const auto book = write("efeitos.json", R"({"rmsTarget": -17, "ceiling": -1, "sounds": [
      {"name": "zumbido", "layers": [{"wave": "square", "freq": 220, "dur": 0.4}]},
      {"name": "baixo", "loudness": -6, "layers": [{"wave": "square", "freq": 220, "dur": 0.4}]},
      {"name": "estalo", "layers": [{"wave": "noise", "dur": 0.002, "env": {"a": 0.0005, "d": 0.001, "s": 0, "r": 0.001}},
                                    {"wave": "sine", "freq": 60, "start": 0.3, "dur": 0.001}]}]})");
  ASSERT_EQ(astro::audio::buildEffects(book, dir_ / "out"), 0);
  const auto steady = astro::test::readWav(dir_ / "out/zumbido.wav");
  const auto quiet = astro::test::readWav(dir_ / "out/baixo.wav");
  const auto click = astro::test::readWav(dir_ / "out/estalo.wav");
  ASSERT_EQ(steady.rate, 44100);
  // readWav decodes every file as 16-bit, so the levels measured below mean something only if this
  // holds.
  ASSERT_EQ(steady.bits, 16);
  // the generator measures over all that sounds, attack and release included
  EXPECT_NEAR(astro::test::rmsDb(steady, 0.02, 0.35), -17.0, 1.0);
  // Both sounds are measured over the same window, so what the window leaves out cancels, and the
  // tolerance can be 0.1 instead of the 1.0 above.
  EXPECT_NEAR(astro::test::rmsDb(steady, 0.02, 0.35) - astro::test::rmsDb(quiet, 0.02, 0.35), 6.0, 0.1);
  // Allows a hundredth of a decibel over the ceiling of -1.
  EXPECT_LE(astro::test::peakDb(steady), -0.99);
  // a click is too short to reach the RMS target: its peak stops at the ceiling instead
  EXPECT_NEAR(astro::test::peakDb(click), -1.0, 0.1);
}

TEST_F(AudioSources, recipesWithFaultsAreRefusedNamingSoundAndLayer) {
  // Each book has one fault. Layers are counted from 0, and a sound without a name is identified
  // by its position, as in "#0".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"sounds": [{"name": "a", "layers": [{"wave": "sqare", "freq": 1}]}]})",
       "efeitos.json: sound a, layer 0: unknown wave \"sqare\""},
      {R"({"sounds": [{"name": "a", "layers": [{"wave": "sine", "freq": 1, "volume": 2}]}]})",
       "efeitos.json: sound a, layer 0: unknown field \"volume\""},
      {R"({"sounds": [{"name": "a", "layers": [{"wave": "sine"}]}]})",
       "efeitos.json: sound a, layer 0: a tone needs \"freq\""},
      {R"({"sounds": [{"name": "a", "layers": []}]})", "efeitos.json: sound a: needs a non-empty \"layers\" list"},
      {R"({"sounds": [{"layers": [{"wave": "noise"}]}]})", "efeitos.json: sound #0: needs a \"name\""},
      {R"({"sounds": [{"name": "a", "layers": [{"wave": "noise", "filter": {"type": "notch"}}]}]})",
       "efeitos.json: sound a, layer 0: unknown filter \"notch\""},
  };
  for (const auto& [book, expected] : cases) {
    // Every case overwrites the same file, so all the expected messages begin with efeitos.json.
    const auto path = write("efeitos.json", book);
    const std::string error = errorOf([&] { astro::audio::buildEffects(path, dir_ / "out"); });
    EXPECT_NE(error.find(expected), std::string::npos) << "expected: " << expected << "\n     got: " << error;
  }
}

}  // namespace
