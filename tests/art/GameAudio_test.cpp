// The generated sound effects: every file the game plays exists, is 44.1 kHz 16-bit mono,
// never clips and stays in one loudness band.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "platform/content/Assets.h"

namespace {

// A file that cannot be opened gives an empty vector, because the stream iterator is at its end
// from the start; the size check in the test then fails.
std::vector<unsigned char> readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The caller must have checked that `at + 3` is inside the buffer. Bytes 44 AC 00 00 (hex) give
// 0xAC44, which is 44100. The top byte is made unsigned before its shift because 128 or more moved
// up 24 bits does not fit a signed int.
uint32_t le32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

TEST(GameAudio, effectsAreCdQualityNeverClipAndShareOneLoudness) {
  const char* names[] = {"dano",
                         "tiro",
                         "pulo",
                         "passos",
                         "estrela",
                         "vida",
                         "morte",
                         "passou",
                         "portal",
                         "inimigo1_vivo",
                         "inimigo1_morte",
                         "inimigoSegue_vivo",
                         "inimigoSegue_morte",
                         "monstro_vivo",
                         "monstro_tiro",
                         "monstro_morte",
                         "planta_estouro",
                         "mola",
                         "clique"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto path = astro::assetPath(std::string("sounds/") + name + ".wav");
    ASSERT_FALSE(path.empty());
    const auto b = readAll(path);
    // The fixed header offsets below reach byte 43, so anything shorter must stop here.
    ASSERT_GE(b.size(), 44u);
    ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(b[22], 1);             // mono
    EXPECT_EQ(le32(b, 24), 44100u);  // sample rate
    EXPECT_EQ(b[34], 16);            // bits per sample
    // Equality also rules out extra chunks before or after the samples, so everything from byte 44
    // on can be read as audio.
    ASSERT_EQ(le32(b, 40), b.size() - 44);
    double peak = 0, sum = 0;
    const size_t count = (b.size() - 44) / 2;
    for (size_t i = 0; i < count; ++i) {
      // Low byte first; the cast restores the sign, so FF FF (65535) becomes -1.
      const auto v = static_cast<int16_t>(b[44 + 2 * i] | (b[45 + 2 * i] << 8));
      peak = std::max(peak, std::abs(static_cast<double>(v)));
      sum += static_cast<double>(v) * v;
    }
    const double peakDb = 20 * std::log10(peak / 32768.0);
    // The factor is 10, not 20, because this is the mean square without its root. A silent file
    // gives minus infinity and fails the lower bounds.
    const double rmsDb = 10 * std::log10(sum / count / (32768.0 * 32768.0));
    EXPECT_LT(peakDb, -0.5);  // headroom: nothing reaches full scale
    EXPECT_GT(peakDb, -14.0);
    EXPECT_GT(rmsDb, -32.0);  // over the whole file, tails included
    EXPECT_LT(rmsDb, -12.0);
  }
}

}  // namespace
