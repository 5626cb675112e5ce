// Number text: the web build's strtod and printf forms agree with std::from_chars and
// std::to_chars, which the desktop build uses.
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

using namespace astro;

// Holds the two implementations of number reading and writing against each other, first on chosen
// texts and values, then on random doubles. The detail:: functions are the strtod and printf
// forms; readDouble and doubleText are what this build uses.
TEST(NumberText, bothReadersTakeAndRefuseTheSameTexts) {
  const char* texts[] = {"0",    "-0",    "1",      "2.5",   "-3.25",  ".5",   "5.",  "1e3",     "1E-3",
                         "1e+3", "0.1",   "007",    "1e308", "inf",    "-inf", "nan", "",        "-",
                         " 1",   "1 ",    "+1",     "0x10",  "-0x1p3", "1e",   "1e+", "1.2.3",   "abc",
                         "1,5",  "1e400", "-1e400", "12abc", "e5",     ".",    "--1", "infinity"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const auto web = detail::readDoubleByStrtod(text);
    const auto desktop = readDouble(text);
    // Must stop here on a disagreement, since the lines below dereference both results. When both
    // refuse the text there is nothing more to compare.
    ASSERT_EQ(web.has_value(), desktop.has_value());
    if (!web) continue;
    // NaN is unequal to itself, so it needs its own check.
    if (std::isnan(*desktop)) {
      EXPECT_TRUE(std::isnan(*web));
    } else {
      EXPECT_EQ(*web, *desktop);
      // -0 and 0 compare equal; only the sign bit tells them apart.
      EXPECT_EQ(std::signbit(*web), std::signbit(*desktop));
    }
  }
  // Fixed answers, because two readers that were wrong in the same way would still agree.
  EXPECT_EQ(readDouble("2.5"), 2.5);
  EXPECT_FALSE(readDouble("+1"));
  EXPECT_FALSE(readDouble("1e400"));  // out of range
}

TEST(NumberText, writtenNumbersReadBackExactlyAndCommonOnesMatchTheDesktop) {
  const std::pair<double, const char*> table[] = {{0.0, "0"},
                                                  {-3.0, "-3"},
                                                  {2.5, "2.5"},
                                                  {0.1, "0.1"},
                                                  {100.0, "100"},
                                                  {1e20, "1e+20"},
                                                  {1e-5, "1e-05"},
                                                  {123456.789, "123456.789"},
                                                  {0.30000000000000004, "0.30000000000000004"}};
  for (const auto& [value, text] : table) {
    EXPECT_EQ(detail::doubleTextByPrintf(value), text);
    EXPECT_EQ(doubleText(value), text);
  }
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bits rather than a random range, so tiny and huge exponents turn up as well.
    // Infinities and NaNs are skipped.
    const double value = std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    const std::string web = detail::doubleTextByPrintf(value);
    // The texts cross over: each writer's output goes to the other form's reader and must give
    // back the exact double.
    ASSERT_EQ(readDouble(web), value) << web;
    ASSERT_EQ(detail::readDoubleByStrtod(doubleText(value)), value) << doubleText(value);
  }
}
