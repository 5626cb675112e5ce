// The music as the player hears it: decoded, each track is stereo 44.1 kHz, lasts over a
// minute, stays below full scale and sits at the loudness it was mixed to.
#include <gtest/gtest.h>

#include "art/AudioFiles.h"
#include "platform/content/Assets.h"

TEST(GameMusic, decodedTracksStayBelowFullScaleAtTheirMixLoudness) {
  for (const char* name : {"music/menu.ogg", "music/fase.ogg"}) {
    SCOPED_TRACE(name);
    const auto path = astro::assetPath(name);
    ASSERT_FALSE(path.empty());
    const auto pcm = astro::test::decodeOgg(path);
    ASSERT_EQ(pcm.channels, 2);
    ASSERT_EQ(pcm.rate, 44100);
    EXPECT_GE(pcm.left.size(), 60u * 44100u);
    EXPECT_LT(astro::test::peakDb(pcm), -0.1);
    EXPECT_NEAR(astro::test::rmsDb(pcm), -18.0, 1.5);
  }
}
