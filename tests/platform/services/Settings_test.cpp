// Stored settings: defaults for absent keys, surviving a restart, and corrupt files kept safe.
#include "platform/services/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/GameFixture.h"

using namespace astro;

namespace {
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

class StoredSettings : public astro::test::GameTest {};

TEST_F(StoredSettings, absentKeysReadZeroOrEmptyAndValuesSurviveARestart) {
  Settings& s = Settings::instance();
  EXPECT_EQ(s.getInt("som"), 0);
  EXPECT_EQ(s.getString("lang"), "");
  s.setInt("som", 1);
  s.setString("lang", "pt-BR");
  // A string read as an int (and the reverse) is absent for that type.
  EXPECT_EQ(s.getInt("lang"), 0);
  EXPECT_EQ(s.getString("som"), "");

  s.reload();  // what a new process sees: only the file
  EXPECT_EQ(s.getInt("som"), 1);
  EXPECT_EQ(s.getString("lang"), "pt-BR");
  EXPECT_FALSE(std::filesystem::exists(s.path().string() + ".tmp"));
}

TEST_F(StoredSettings, corruptFileIsReportedOnceMovedAsideAndNeverOverwritten) {
  const std::string garbage = "{\"som\": 1, \"lang\": ";
  for (const std::string& content : {garbage, std::string("[1, 2, 3]")}) {
    Settings& s = Settings::instance();
    for (const auto& entry : std::filesystem::directory_iterator(game.dataDir())) std::filesystem::remove(entry);
    { std::ofstream(s.path(), std::ios::binary) << content; }
    s.reload();
    game.log().clear();

    EXPECT_EQ(s.getInt("som"), 0);
    EXPECT_EQ(s.getString("lang"), "");
    s.setInt("musica", 1);

    auto errors = game.log().texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(s.path().string()), std::string::npos) << errors[0];
    std::filesystem::path aside = s.path().string() + ".unreadable-1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(readFile(aside), content);
    s.reload();
    EXPECT_EQ(s.getInt("musica"), 1);
  }
}
