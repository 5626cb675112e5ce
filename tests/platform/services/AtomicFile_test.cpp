// Renames that never replace a file: the desktop's no-replace rename and the web build's
// look-then-rename give the same answers, and moving a file aside takes the first free name.
#include "platform/services/AtomicFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "support/GameFixture.h"

using namespace astro;

namespace {

void put(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

std::string get(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(NoReplaceRename, bothWaysMoveToAFreeNameAndRefuseATakenOne) {
  using Rename = int (*)(const std::string&, const std::string&);
  for (Rename rename : {Rename(detail::renameNoReplace), Rename(detail::renameUnlessTaken)}) {
    test::TempDir dir;
    const auto a = dir.path() / "a", b = dir.path() / "b", folder = dir.path() / "folder";
    const auto link = dir.path() / "link";
    put(a, "first");
    EXPECT_EQ(rename(a.string(), b.string()), 0);
    EXPECT_FALSE(std::filesystem::exists(a));
    EXPECT_EQ(get(b), "first");

    put(a, "second");
    EXPECT_EQ(rename(a.string(), b.string()), EEXIST);  // the taken name keeps its file
    EXPECT_EQ(get(a), "second");
    EXPECT_EQ(get(b), "first");

    std::filesystem::create_directory(folder);
    EXPECT_EQ(rename(a.string(), folder.string()), EEXIST);
    std::filesystem::create_symlink(dir.path() / "nowhere", link);  // a link to nothing is taken
    EXPECT_EQ(rename(a.string(), link.string()), EEXIST);
    EXPECT_EQ(get(a), "second");

    EXPECT_EQ(rename((dir.path() / "missing").string(), (dir.path() / "c").string()), ENOENT);
    EXPECT_EQ(rename(a.string(), (dir.path() / "no-folder" / "c").string()), ENOENT);
  }
}

TEST(NoReplaceRename, movingAsideTakesTheFirstFreeNumber) {
  test::TempDir dir;
  const auto file = dir.path() / "settings.json";
  put(file, "broken");
  put(dir.path() / "settings.json.unreadable-1", "older");
  std::string error;
  EXPECT_EQ(moveAside(file, &error), dir.path() / "settings.json.unreadable-2");
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(get(dir.path() / "settings.json.unreadable-1"), "older");
  EXPECT_EQ(get(dir.path() / "settings.json.unreadable-2"), "broken");
  EXPECT_TRUE(moveAside(file, &error).empty());  // nothing left to move
  EXPECT_TRUE(error.empty()) << error;
}
