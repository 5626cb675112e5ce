// The binary's command line: exit codes, the state file, scripted runs and screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/GameFixture.h"

namespace {

// Starts the built game binary as a child process and judges it from outside, by its exit code,
// its printed text and the files it leaves. runGame does the launching and readJson loads what
// --state wrote. Tests that need files make a temporary folder and pass it on the command line, so
// runs do not share saved data. In these tests code 2 means the request was refused and 1 that it
// was accepted but could not be completed.
struct Outcome {
  int code;
  std::string output;
};

// The command goes through a shell, so args is split at spaces and a path containing one would
// break apart. Errors are merged into the output, where the tests look for them.
Outcome runGame(const std::string& args) {
  std::string command = std::string(ASTRO_BINARY) + " " + args + " 2>&1";
  // The code stays -1 if the process cannot be started, which no test here accepts.
  Outcome r{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
  // pclose gives a wait status, not an exit code. A child ended by a signal has no exit code and
  // is reported as -1, so a crash cannot pass for a refusal.
  int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

nlohmann::json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in);
}

}  // namespace

TEST(CommandLine, badOptionsAndValuesSayWhatWasWrongInOneLineAndExitCode2) {
  // Some of these are sound options in a bad combination: frame 6 of a run of 5, or frame 61 of
  // one second, which has 60 frames at the default rate.
  for (const char* args :
       {"--bogus", "--frames", "--frames ten", "--fps 0", "--seconds -1", "--scene", "--frames 5 --seconds 1",
        "--at-frame 3", "--size 10", "--seconds 1e300", "--seconds 1000001", "--frames 99999999999999999999",
        "--seed -1", "--frames 5 --screenshot x.png --at-frame 6", "--seconds 1 --screenshot x.png --at-frame 61",
        "--record"}) {
    Outcome r = runGame(std::string("--headless ") + args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << args << ": " << r.output;
    EXPECT_EQ(r.output.rfind("astronauta: ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("--help"), std::string::npos) << r.output;
  }
}

TEST(CommandLine, helpPrintsTheUsageAndVersionTheVersionBothExitingZero) {
  for (const char* args : {"--help", "-h", "--headless --help --bogus", "--bogus --help"}) {
    Outcome r = runGame(args);
    // A wrong option before --help is still reported; one after it is never read.
    if (std::string(args).starts_with("--bogus")) {
      // Options are read from left to right, so the order of the two decides the outcome.
      EXPECT_EQ(r.code, 2) << args;
      continue;
    }
    EXPECT_EQ(r.code, 0) << args;
    EXPECT_EQ(r.output.rfind("usage: astronauta", 0), 0u) << args;
    EXPECT_NE(r.output.find("--record FILE"), std::string::npos);
    EXPECT_NE(r.output.find("astronauta progress show FILE"), std::string::npos);
  }
  Outcome v = runGame("--version");
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.output, "astronauta " ASTRO_VERSION "\n");
}

TEST(CommandLine, aRecordedRunReplaysToTheSameFinalState) {
  astro::test::TempDir dir;
  const std::string route = std::string(ASTRO_TEST_DIR) + "/../levels/routes/Fase_1.txt";
  const std::string level = std::string(ASTRO_TEST_DIR) + "/../levels/Fase_1.tmj";
  // Each run has its own data folder, so progress saved by the first cannot change the second. The
  // state file lies beside that folder, under the same name.
  auto run = [&](const std::string& input, const std::string& name, const std::string& extra) {
    std::filesystem::create_directories(dir.path() / name);
    Outcome r = runGame("--headless --level " + level + " --input " + input + " --seconds 40 --data-dir " +
                        (dir.path() / name).string() + " --state " + (dir.path() / (name + ".json")).string() + extra);
    EXPECT_EQ(r.code, 0) << r.output;
    return readJson(dir.path() / (name + ".json"));
  };
  const auto recording = (dir.path() / "run.txt").string();
  auto played = run(route, "route", " --record " + recording);
  // Has to come second, because its input is the file the first run records.
  auto replayed = run(recording, "replay", "");
  // The route must really win the level; otherwise two runs that both went nowhere would also
  // compare equal.
  EXPECT_TRUE(played["panels"]["panelWin"].get<bool>());
  EXPECT_EQ(played, replayed);
  // The recording is a timeline of its own, not a copy of the route.
  std::ifstream in(recording);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("hold     Horizontal 1"), std::string::npos) << text;
  EXPECT_NE(text.find("release  Jump"), std::string::npos) << text;
}

TEST(CommandLine, anUnwritableRecordingStopsTheRunBeforeItStarts) {
  astro::test::TempDir dir;
  // The folders "no" and "such" do not exist, so the file cannot be created.
  Outcome r = runGame("--headless --frames 1 --data-dir " + dir.path().string() + " --record " +
                      (dir.path() / "no" / "such" / "rec.txt").string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("rec.txt: cannot be written"), std::string::npos) << r.output;
}

TEST(CommandLine, aBrokenInputTimelineStopsTheRunBeforeItStarts) {
  astro::test::TempDir dir;
  auto input = dir.path() / "route.txt";
  std::ofstream(input) << "0 hold Horizontal 1\n1.0 jmp Jump\n";
  Outcome r = runGame("--headless --data-dir " + dir.path().string() + " --input " + input.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find(input.string() + ":2: unknown action \"jmp\""), std::string::npos) << r.output;
}

TEST(CommandLine, aTimelineNamingAControlTheGameDoesNotDeclareStopsTheRunBeforeItStarts) {
  astro::test::TempDir dir;
  // The control name is checked for press, hold and release alike, and case counts: "horizontal"
  // is not "Horizontal".
  const struct {
    const char* line;
    const char* name;
  } cases[] = {{"0.5 press Fire2", "Fire2"}, {"0.5 hold horizontal 1", "horizontal"}, {"1 release Pulo", "Pulo"}};
  for (const auto& c : cases) {
    auto input = dir.path() / "route.txt";
    std::ofstream(input) << "0 hold Horizontal 1\n0.2 press Jump\n" << c.line << "\n";
    Outcome r = runGame("--headless --data-dir " + dir.path().string() + " --input " + input.string());
    EXPECT_EQ(r.code, 2) << c.line;
    EXPECT_NE(r.output.find(input.string() + ":3: no control is named \"" + c.name +
                            "\" (the game's: Horizontal, Vertical, Jump, Fire1)"),
              std::string::npos)
        << r.output;
  }
}

TEST(CommandLine, aTimelineEventPastTheLongestRunIsRefused) {
  astro::test::TempDir dir;
  auto input = dir.path() / "route.txt";
  // 1e300 is a readable number, so it gets past the parsing and has to be stopped by the limit on
  // time.
  std::ofstream(input) << "0 hold Horizontal 1\n1e300 release Horizontal\n";
  Outcome r = runGame("--headless --data-dir " + dir.path().string() + " --input " + input.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find(input.string() + ":2: time 1e300 is past the longest run (1000000 s)"), std::string::npos)
      << r.output;
}

TEST(CommandLine, aScreenshotTheRunEndsBeforeIsAnErrorNotASilentSuccess) {
  astro::test::TempDir dir;
  auto input = dir.path() / "route.txt";
  std::ofstream(input) << "0 hold Horizontal 1\n";  // the run lasts 2 s past it: 120 frames
  auto png = dir.path() / "shot.png";
  Outcome r = runGame("--headless --scene MainMenu --size 320x200 --input " + input.string() + " --screenshot " +
                      png.string() + " --at-frame 500 --data-dir " + dir.path().string());
  // Code 1 and not 2: without a given length the run's end is not checked against the frame number
  // beforehand, so the game does run and then reports the missing picture.
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("SCREENSHOT " + png.string() + " NOT TAKEN: the run ended at frame 120, before frame 500"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(CommandLine, headlessRunWritesTheStateFileCountingUnscaledTime) {
  astro::test::TempDir dir;
  auto state = dir.path() / "state.json";
  Outcome r = runGame("--headless --scene MainMenu --fps 50 --seconds 2 --data-dir " + dir.path().string() +
                      " --state " + state.string());
  ASSERT_EQ(r.code, 0) << r.output;
  auto s = readJson(state);
  EXPECT_EQ(s["scene"], "MainMenu");
  // 2 seconds at 50 frames a second.
  EXPECT_EQ(s["frame"], 100);
  // The time may be off by a little rounding, unlike the frame count.
  EXPECT_NEAR(s["time"].get<double>(), 2.0, 1e-4);
  EXPECT_EQ(s["timeScale"], 1.0);
}

TEST(CommandLine, unknownSceneIsAnErrorNotAnEmptyRun) {
  astro::test::TempDir dir;
  Outcome r = runGame("--headless --frames 1 --scene Nowhere --data-dir " + dir.path().string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("error: SCENE NOT FOUND: \"Nowhere\""), std::string::npos) << r.output;
}

TEST(CommandLine, headlessScreenshotWritesAPngOfTheAskedSize) {
  astro::test::TempDir dir;
  auto png = dir.path() / "shot.png";
  Outcome r = runGame("--headless --scene MainMenu --frames 3 --size 320x200 --screenshot " + png.string() +
                      " --at-frame 2 --data-dir " + dir.path().string());
  ASSERT_EQ(r.code, 0) << r.output;
  std::ifstream in(png, std::ios::binary);
  unsigned char header[24] = {};
  // The buffer starts as zeros, so a file that is too short fails the checks below instead of
  // comparing stray bytes.
  in.read(reinterpret_cast<char*>(header), sizeof header);
  // Skips the first signature byte, which is not a letter.
  ASSERT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
  // PNG stores its numbers with the highest byte first. After the 8-byte signature and the first
  // chunk's 8 bytes of length and type, the width is at byte 16 and the height at 20.
  auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  EXPECT_EQ(be32(16), 320);
  EXPECT_EQ(be32(20), 200);
}

TEST(CommandLine, progressToolRunsThroughTheGameBinary) {
  astro::test::TempDir dir;
  auto file = (dir.path() / "fases.gd").string();
  // Must run before the save below, which creates the file.
  EXPECT_EQ(runGame("progress show " + file).code, 1);  // no file yet
  EXPECT_EQ(runGame("progress save " + file + " 1 5 3 1").code, 0);
  Outcome shown = runGame("progress show " + file);
  EXPECT_EQ(shown.code, 0);
  EXPECT_EQ(shown.output, "1 5 3 1\n");
  // Two values where the accepted call has four: a usage error, so 2 and not the 1 of a missing
  // file.
  EXPECT_EQ(runGame("progress save " + file + " 1 5").code, 2);
}
