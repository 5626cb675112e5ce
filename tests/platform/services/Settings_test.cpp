// Stored settings: defaults for absent keys, surviving a restart, and corrupt files kept safe.
#include "platform/services/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/services/DataFolder.h"
#include "progress/RecordesDeTempo.h"
#include "progress/SaveLoad.h"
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

// Bad files of every kind: content faults are moved aside as before; a file that cannot be
// opened is left exactly as it is and nothing is saved over it in that run.
TEST_F(StoredSettings, aBadFileIsRefusedWithItsFaultAndOnlyBadContentIsMovedAside) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string fault;  // in the one error line
    bool movedAside;
  };
  auto text = [](std::string t) { return [t](const std::filesystem::path& p) { std::ofstream(p) << t; }; };
  const std::vector<Case> cases = {
      {"nested 100,000 deep", text(std::string(100000, '[') + std::string(100000, ']')),
       "settings.json:1:17: lists and objects nest more than 16 deep", true},
      {"nested 10,000 deep in an object", text("{\"som\": " + std::string(10000, '[') + std::string(10000, ']') + "}"),
       "lists and objects nest more than 16 deep", true},
      {"a number past a double", text("{\"som\": 1e400}"), "settings.json: number overflow parsing '1e400'", true},
      {"larger than 1 MiB", text("{\"x\": \"" + std::string(1 << 20, 'x') + "\"}"), "larger than 1048576 bytes", true},
      {"a pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "settings.json: not a regular file",
       false},
      {"a folder", [](const auto& p) { std::filesystem::create_directory(p); }, "settings.json: a folder, not a file",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings& s = Settings::instance();
    for (const auto& entry : std::filesystem::directory_iterator(game.dataDir())) std::filesystem::remove_all(entry);
    c.make(s.path());
    const auto type = std::filesystem::symlink_status(s.path()).type();
    s.reload();
    game.log().clear();
    EXPECT_EQ(s.getInt("som"), 0);
    s.setInt("musica", 1);
    const auto errors = game.log().texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    EXPECT_EQ(std::filesystem::exists(s.path().string() + ".unreadable-1"), c.movedAside);
    if (!c.movedAside) {
      EXPECT_EQ(std::filesystem::symlink_status(s.path()).type(), type);
    }
  }
}

// A "lang" of 5 or a "som" of "yes" would show raw keys or silence the game: each value of the
// wrong type or out of range reads as its default, named in one log line.
TEST_F(StoredSettings, valuesOfTheWrongTypeOrRangeFallBackToTheirDefaultsWithOneLogLine) {
  Settings& s = Settings::instance();
  s.setRules({{"som", isInt32, "a whole number", [] { return nlohmann::json(1); }},
              {"lang", [](const nlohmann::json& v) { return v == "pt-BR" || v == "en-US"; }, "a language",
               [] { return nlohmann::json("en-US"); }}});
  struct Case {
    const char* file;
    int som;
    std::string lang;
    std::string line;  // empty: no line
  } cases[] = {
      {R"({"som": 0, "lang": "pt-BR"})", 0, "pt-BR", ""},
      {R"({"som": "yes", "lang": 5})", 1, "en-US",
       "\"som\" is \"yes\", not a whole number; \"lang\" is 5, not a language; using the defaults"},
      {R"({"som": 1.0, "lang": "xx"})", 1, "en-US",
       "\"som\" is 1.0, not a whole number; \"lang\" is \"xx\", not a language; using the defaults"},
      {R"({"som": 4294967296})", 1, "", "\"som\" is 4294967296, not a whole number; using the defaults"},
      {R"({"som": -7})", -7, "", ""},  // a flag is on only at 1: any other whole number is off, not wrong
  };
  for (const Case& c : cases) {
    std::ofstream(s.path(), std::ios::trunc) << c.file;
    s.reload();
    game.log().clear();
    EXPECT_EQ(s.getInt("som"), c.som) << c.file;
    EXPECT_EQ(s.getString("lang"), c.lang) << c.file;
    const auto errors = game.log().texts(LogLevel::Error);
    if (c.line.empty()) {
      EXPECT_TRUE(errors.empty()) << c.file;
    } else {
      ASSERT_EQ(errors.size(), 1u) << c.file;
      EXPECT_EQ(errors[0], "SETTINGS INVALID " + s.path().string() + ": " + c.line);
    }
  }
  s.setRules({});
}
// Two copies of the game on one settings file: each writes only the keys it changed, into the
// file as it is when it writes, so what the other copy changed meanwhile stays.
TEST_F(StoredSettings, aCopyWritesOnlyTheKeysItChangedSoAnotherCopysChangesSurvive) {
  Settings& a = Settings::instance();
  a.setInt("som", 1);
  a.setInt("musica", 1);
  a.setInt("x", 10);
  EXPECT_EQ(a.getInt("som"), 1);  // copy A has read the file and sits in the menu

  // Copy B turns sound and music off and forgets the window's place.
  { std::ofstream(a.path(), std::ios::binary | std::ios::trunc) << R"({"som": 0, "musica": 0, "lang": "es-ES"})"; }

  a.setInt("som", 1);  // what A already holds: nothing to write
  EXPECT_EQ(readFile(a.path()), R"({"som": 0, "musica": 0, "lang": "es-ES"})");
  a.setInt("vibracao", 0);  // a change of A's
  a.deleteKey("x");         // B had dropped it already; A's deletion stands
  a.reload();
  EXPECT_EQ(a.all(), nlohmann::json::parse(R"({"som": 0, "musica": 0, "lang": "es-ES", "vibracao": 0})"));
  EXPECT_EQ(a.getInt("som"), 0) << "a write brings in the other copy's values";
  EXPECT_TRUE(game.log().texts(LogLevel::Error).empty());
}

// A screen that changes several keys at once writes the file once, with all of them.
TEST_F(StoredSettings, aBatchOfSetsIsOneWrite) {
  Settings& s = Settings::instance();
  s.setInt("som", 1);
  const auto inode = [&] {
    struct stat info {};
    ::stat(s.path().c_str(), &info);
    return info.st_ino;  // every write renames a new file over the old one
  };
  const auto antes = inode();
  {
    const Settings::Batch batch(s);
    s.setInt("x", 1);
    s.setInt("y", 2);
    {
      const Settings::Batch inner(s);
      s.setString("lang", "en-US");
    }
    s.deleteKey("som");
    s.setInt("fullscreen", 0);
    EXPECT_EQ(inode(), antes) << "nothing is written before the batch ends";
    EXPECT_EQ(readFile(s.path()).find("\"x\""), std::string::npos);
  }
  EXPECT_NE(inode(), antes);
  s.reload();
  EXPECT_EQ(s.all(), nlohmann::json::parse(R"({"x": 1, "y": 2, "lang": "en-US", "fullscreen": 0})"));
}

// Without a HOME that is a folder (unset, empty, relative or a file) and without an absolute
// XDG_DATA_HOME there is no data folder: one error line, settings kept in memory, progress and
// best times not saved, and nothing written in the working folder.
TEST_F(StoredSettings, withoutAUsableHomeNothingIsSavedAndNothingLandsInTheWorkingFolder) {
  const auto cwd = std::filesystem::current_path();
  const auto homeFile = game.dataDir() / "home-is-a-file";
  std::ofstream(homeFile) << "x";
  struct Env {
    const char* home;  // null: unset
    const char* xdg;
  };
  const char* homeBefore = std::getenv("HOME");
  const bool hadHome = homeBefore != nullptr;
  const std::string keptHome = hadHome ? homeBefore : "";
  for (const Env& e : {Env{nullptr, nullptr}, Env{homeFile.c_str(), nullptr}, Env{"", nullptr},
                       Env{"relative/home", "relative/xdg"}}) {
    SCOPED_TRACE(testing::Message() << (e.home ? e.home : "(unset)") << " " << (e.xdg ? e.xdg : "(unset)"));
    e.home ? ::setenv("HOME", e.home, 1) : ::unsetenv("HOME");
    e.xdg ? ::setenv("XDG_DATA_HOME", e.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
    const auto work = game.dataDir() / "work";
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
    setDataFolder("");
    game.log().clear();
    EXPECT_EQ(dataFolder(), "");
    EXPECT_FALSE(hasDataFolder());
    Settings& s = Settings::instance();
    s.reload();
    s.setInt("som", 0);
    EXPECT_EQ(s.getInt("som"), 0) << "the setting holds for the run";
    EXPECT_EQ(SaveLoad::Load(), nullptr);
    EXPECT_THROW(SaveLoad::SaveFase(ProgressoFase(1, 1, 0, 1)), ErroProgresso);
    EXPECT_FALSE(RecordesDeTempo::Registra(1, 10.0));
    EXPECT_TRUE(std::filesystem::is_empty(work)) << "nothing in the working folder";
    EXPECT_EQ(game.log().texts(LogLevel::Error).size(), 1u);
    std::filesystem::current_path(cwd);
    SaveLoad::Reinicia();
  }
  hadHome ? ::setenv("HOME", keptHome.c_str(), 1) : ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  setDataFolder(game.dataDir().string());
  Settings::instance().reload();
}
