// Audio: clip lengths from WAV and OGG files, and sources that play, play once on top, cut off,
// stop and loop on the silent clock of a headless run, and through the mixer with a device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#ifdef ASTRO_HAVE_VORBISENC
#include <vorbis/vorbisenc.h>
#endif

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/AudioOutput.h"
#include "support/GameFixture.h"

using namespace astro;

namespace {

// Makes its own sound files and checks lengths and playback against them. writeWav and writeOgg
// produce tones of a known number of frames, so the expected length is frames divided by rate. The
// fixture places one AudioSource in a scene and loads a half-second clip; at() then moves the game
// to a given moment, and the tests ask which voices still sound. All but the last test run without
// a device, where playing time follows the stepped frames; the last opens a dummy device and asks
// SDL_mixer itself.
void put(std::ofstream& out, std::uint32_t v, int bytes) {
  // Lowest byte first, as WAV requires: 36 in four bytes is written as 24 00 00 00 in hex.
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

/// A WAV file of a quiet tone.
std::filesystem::path writeWav(const std::filesystem::path& file, int rate, int channels, int bits, int frames) {
  std::ofstream out(file, std::ios::binary);
  // 11025 mono frames of 16 bits make 22050 bytes.
  std::uint32_t dataBytes = static_cast<std::uint32_t>(frames * channels * bits / 8);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the format chunk and
  // 8 of the data chunk's header make 36, plus the samples.
  put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);
  // Format 1 is plain PCM, which needs no more than the 16 bytes of format data announced above.
  put(out, 1, 2);
  put(out, static_cast<std::uint32_t>(channels), 2);
  put(out, static_cast<std::uint32_t>(rate), 4);
  // Bytes per second. At 22050 Hz, mono, 16 bits this is 44100, so 22050 bytes of data last 0.5 s.
  put(out, static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  put(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
  put(out, static_cast<std::uint32_t>(bits), 2);
  out.write("data", 4);
  put(out, dataBytes, 4);
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      double s = 0.2 * std::sin(f * 0.05);
      // In WAV, 8-bit samples are unsigned around 128 and 16-bit ones are signed around 0.
      if (bits == 8)
        put(out, static_cast<std::uint32_t>(128 + s * 127), 1);
      else
        put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(s * 32767)) & 0xFFFF, 2);
    }
  }
  return file;
}

#ifdef ASTRO_HAVE_VORBISENC
/// An Ogg Vorbis file of a quiet tone, encoded here.
std::filesystem::path writeOgg(const std::filesystem::path& file, int rate, int frames) {
  std::ofstream out(file, std::ios::binary);
  vorbis_info vi;
  vorbis_info_init(&vi);
  vorbis_encode_init_vbr(&vi, 1, rate, 0.1f);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 7);
  ogg_packet header, comments, codebooks;
  // A Vorbis stream has to open with these three packets in this order, before any sound.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  // The page only points into memory of the ogg stream, so it is written out before the next page
  // is asked for.
  auto writePage = [&] {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  while (ogg_stream_flush(&os, &page)) writePage();
  // The flush above has ended the header pages, so the sound starts on a page of its own, as the
  // format asks.
  float** buffer = vorbis_analysis_buffer(&vd, frames);
  for (int i = 0; i < frames; ++i) buffer[0][i] = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
  vorbis_analysis_wrote(&vd, frames);
  // Zero frames marks the end of the input. The encoder then sets the last packet's end position,
  // from which the exact length can be read.
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &packet)) {
      ogg_stream_packetin(&os, &packet);
      while (ogg_stream_pageout(&os, &page)) writePage();
    }
  }
  while (ogg_stream_flush(&os, &page)) writePage();
  // The block and the encoder state refer to the vorbis_info, so that is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return file;
}
#endif

class AudioTest : public astro::test::GameTest {
 protected:
  void SetUp() override {
    game.loadScene("Fase_1", [this](Scene& s) {
      object_ = &s.createObject("cenaManager");
      source_ = &object_->addComponent<AudioSource>();
    });
    halfSecond_ = AudioClip::loadFile(writeWav(game.dataDir() / "meio.wav", 22050, 1, 16, 11025));
    ASSERT_TRUE(halfSecond_);
  }
  /// Steps frames of 1/60 s until this much time has passed since the start of the test.
  void at(double seconds) {
    // Times are absolute, and the total is rounded rather than each difference, so errors do not
    // add up: at(0.4) is frame 24, and at(0.6) then steps 12 more to frame 36. Calls within a test
    // must go forward in time.
    int frames = static_cast<int>(std::lround(seconds * 60.0)) - stepped_;
    game.stepFrames(frames);
    stepped_ += frames;
  }
  GameObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
  std::shared_ptr<AudioClip> halfSecond_;
  int stepped_ = 0;
};

}  // namespace

TEST_F(AudioTest, clipLengthsComeFromTheFilesAlone) {
  struct Case {
    const char* what;
    std::filesystem::path file;
    double seconds;
  };
  std::vector<Case> cases = {
      {"16-bit mono WAV", writeWav(game.dataDir() / "a.wav", 22050, 1, 16, 11025), 0.5},
      {"16-bit stereo WAV", writeWav(game.dataDir() / "b.wav", 44100, 2, 16, 11025), 0.25},
      {"8-bit WAV", writeWav(game.dataDir() / "c.wav", 8000, 1, 8, 12000), 1.5},
  };
#ifdef ASTRO_HAVE_VORBISENC
  // 22050 frames at 44100 Hz are 0.5 s. The tight tolerance below rules out a length estimated
  // from file size or bit rate.
  cases.push_back({"Ogg Vorbis", writeOgg(game.dataDir() / "d.ogg", 44100, 22050), 0.5});
#endif
  for (const auto& c : cases) {
    auto clip = AudioClip::loadFile(c.file);
    ASSERT_TRUE(clip) << c.what;
    EXPECT_NEAR(clip->length(), c.seconds, 1e-6) << c.what;
  }
}

TEST_F(AudioTest, unreadableClipsAreRefusedWithTheFileAndTheFault) {
  { std::ofstream(game.dataDir() / "texto.wav") << "not a sound"; }
  { std::ofstream(game.dataDir() / "quebrado.ogg") << "OggS and then nothing sensible at all......"; }
  EXPECT_FALSE(AudioClip::loadFile(game.dataDir() / "texto.wav"));
  EXPECT_FALSE(AudioClip::loadFile(game.dataDir() / "quebrado.ogg"));
  EXPECT_FALSE(AudioClip::load("sounds/nao-existe.wav"));
  // The errors are expected in the order of the three calls above, one for each.
  auto errors = game.log().texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0],
            "AUDIO CLIP " + (game.dataDir() / "texto.wav").string() + " NOT LOADED: neither a WAV nor an OGG file");
  // Only the file and the refusal are checked here; the reason after the colon is left open.
  EXPECT_NE(errors[1].find("quebrado.ogg NOT LOADED: "), std::string::npos);
  EXPECT_EQ(errors[2], "AUDIO CLIP sounds/nao-existe.wav NOT LOADED: no such asset");
}

TEST_F(AudioTest, aHalfSecondClipPlaysForHalfASecond) {
  source_->clip = halfSecond_;
  source_->play();
  EXPECT_TRUE(source_->isPlaying());
  at(0.4);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.4, 1e-6);
  at(0.6);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioTest, playOnceOverlapsAndPlayCutsOff) {
  source_->playOneShot(halfSecond_);
  at(0.3);
  source_->playOneShot(halfSecond_);
  at(0.4);
  // The first one-shot runs from 0 to 0.5 s and the second from 0.3 to 0.8 s, so two sound at 0.4,
  // one at 0.6 and none at 0.85.
  EXPECT_EQ(source_->voiceCount(), 2) << "the second one-shot sounds over the first";
  at(0.6);
  EXPECT_EQ(source_->voiceCount(), 1);
  EXPECT_TRUE(source_->isPlaying());
  at(0.85);
  EXPECT_FALSE(source_->isPlaying());

  source_->clip = halfSecond_;
  source_->play();
  at(1.15);
  source_->play();  // from the start again, cutting off the first play
  at(1.2);
  EXPECT_EQ(source_->voiceCount(), 1);
  // The first play began at 0.85 and would have ended at 1.35. Still sounding at 1.55 therefore
  // proves the restart at 1.15, which ends at 1.65.
  at(1.55);
  EXPECT_TRUE(source_->isPlaying()) << "0.4 s into the restarted play";
  at(1.7);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioTest, stopLoopPauseAndSeveralSourcesOnOneObject) {
  auto& second = object_->addComponent<AudioSource>();
  source_->clip = halfSecond_;
  source_->loop = true;
  source_->play();
  second.playOneShot(halfSecond_);
  source_->playOneShot(halfSecond_);
  // The two voices are the loop and this source's own one-shot; the one-shot on the second source
  // is not counted here.
  EXPECT_EQ(source_->voiceCount(), 2) << "play does not cut one-shots, nor one-shots a play";
  game.setTimeScale(0.0f);  // a paused level: sound runs on real time
  at(0.6);
  EXPECT_FALSE(second.isPlaying());
  EXPECT_TRUE(source_->isPlaying());
  at(3.0);
  EXPECT_TRUE(source_->isPlaying()) << "a looping clip goes on";
  source_->stop();
  EXPECT_FALSE(source_->isPlaying());

  second.setVolume(3.0f);
  // Volumes above 1 are cut down to 1.
  EXPECT_EQ(second.volume(), 1.0f);
  second.playOneShot(halfSecond_);
  object_->setActive(false);
  EXPECT_FALSE(second.isPlaying()) << "hiding the object silences it";
  second.playOneShot(halfSecond_);
  EXPECT_FALSE(second.isPlaying()) << "a hidden source does not play";
}

TEST_F(AudioTest, withADeviceTheMixerPlaysWavAndOgg) {
  // SDL reads this variable when audio is started, so it has to be set before the engine leaves
  // headless mode.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  game.engine().setHeadless(false);
  source_->clip = halfSecond_;
  source_->play();
  // Some machines cannot open even the dummy driver; the checks below need a mixer that is
  // running.
  if (!audio::Output::instance().isOpen()) GTEST_SKIP() << "no audio device here";
  ASSERT_NE(halfSecond_->chunk(), nullptr);
  // Channel -1 asks SDL_mixer how many channels are playing in all.
  EXPECT_GE(Mix_Playing(-1), 1);
  source_->stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
#ifdef ASTRO_HAVE_VORBISENC
  auto effect = AudioClip::loadFile(writeOgg(game.dataDir() / "e.ogg", 22050, 22050));
  ASSERT_TRUE(effect);
  source_->playOneShot(effect);
  EXPECT_NE(effect->chunk(), nullptr);
  EXPECT_GE(Mix_Playing(-1), 1);
  // The same file loaded as music goes through SDL_mixer's separate music player, so
  // Mix_PlayingMusic is asked and not the channels.
  auto music = AudioClip::loadFile(game.dataDir() / "e.ogg", AudioClip::Kind::Music);
  source_->clip = music;
  source_->play();
  EXPECT_TRUE(Mix_PlayingMusic());
  source_->stop();
  EXPECT_FALSE(Mix_PlayingMusic());
#endif
}
