// Reading files from outside: only a whole regular file within its cap is read; a pipe, a device
// or a folder is refused at once, without blocking; nesting is capped before the JSON parser.
#include "platform/content/OutsideFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "support/GameFixture.h"

using namespace astro;

TEST(OutsideFile, readsOnlyAWholeRegularFileWithinItsCap) {
  test::TempDir dir;
  const auto ok = dir.path() / "ok.json", big = dir.path() / "big.json", fifo = dir.path() / "fifo.json";
  const auto locked = dir.path() / "locked.json";
  std::ofstream(ok) << "{\"a\": 1}";
  // One byte over the cap of 100 that the reads below pass.
  std::ofstream(big) << std::string(101, 'x');
  std::ofstream(locked) << "{}";
  // With no permission bits the owner's own open fails, but root's would not, hence the user check
  // at the end.
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: a blocking open would wait for ever
  using S = OutsideFile::Status;
  struct Case {
    std::filesystem::path path;
    S status;
    std::string error;
  } cases[] = {
      {ok, S::Read, ""},
      {dir.path() / "none.json", S::Missing, (dir.path() / "none.json").string() + ": no such file"},
      {big, S::TooLarge, big.string() + ": larger than 100 bytes, the most this kind of file may hold"},
      {fifo, S::CannotRead, fifo.string() + ": not a regular file"},
      {"/dev/zero", S::CannotRead, "/dev/zero: not a regular file"},
      {dir.path(), S::CannotRead, dir.path().string() + ": a folder, not a file"},
  };
  for (const Case& c : cases) {
    const OutsideFile f = readOutsideFile(c.path, 100);
    EXPECT_EQ(f.status, c.status) << c.path;
    EXPECT_EQ(f.error, c.error) << c.path;
  }
  // The bytes come back exactly as written, with nothing parsed or trimmed.
  EXPECT_EQ(readOutsideFile(ok, 100).bytes, "{\"a\": 1}");
  if (::geteuid() != 0) {  // root reads any file
    EXPECT_EQ(readOutsideFile(locked, 100).error, locked.string() + ": cannot open: Permission denied");
  }
}

// The 65th bracket is the first past 64, so the fault is at column 65. In the second case the
// brackets inside the string do not count, and the outer object plus 63 lists make exactly 64,
// which is allowed. 1e400 is past the range of a double. The cut-off "tru" fails at column 11, the
// line end where its last letter should be.
TEST(OutsideFile, jsonIsRefusedWhenNestedTooDeepOrANumberIsOutOfRange) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {std::string(100000, '[') + std::string(100000, ']'), "f.json:1:65: lists and objects nest more than 64 deep"},
      {"{\"a\": \"[[[[[[\", \"b\": " + std::string(63, '[') + std::string(63, ']') + "}", ""},
      {"[1e400]", "f.json: number overflow parsing '1e400'"},
      {"[-1e400]", "f.json: number overflow parsing '-1e400'"},
      {"{\n  \"a\": tru\n}", "f.json:2:11: not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto parsed = parseOutsideJson(c.text, "f.json", error);
    // An empty expected error also means that the text must parse, so one field drives both
    // checks.
    EXPECT_EQ(parsed.has_value(), c.error.empty()) << c.text.substr(0, 40);
    EXPECT_EQ(error, c.error);
  }
  // The range is checked together with the kind: 1e-30 is a fine number but below 0.5, and the
  // text "5" is refused although its digits are in range.
  EXPECT_TRUE(numberWithin(nlohmann::json(5.5), 0.5, 100));
  EXPECT_FALSE(numberWithin(nlohmann::json(1e-30), 0.5, 100));
  EXPECT_FALSE(numberWithin(nlohmann::json("5"), 0.5, 100));
}
