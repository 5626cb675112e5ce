// Reading state machines: faults are refused with the place they are at and the file they are in.
#include "platform/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/GameFixture.h"

using namespace astro;

namespace {

// Checks both ways into a controller. parse throws on a fault, and faultOf turns that into the
// message, or into an empty string when the text is accepted; load catches the fault instead, logs
// it with the file's path and returns null. The first test therefore compares messages from a
// table, while the second writes real files into the test game's data folder and reads its log.
std::string faultOf(const std::string& json) {
  try {
    AnimatorController::parse(json, "teste.json");
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(AnimatorController, faultsAreNamedByTheirPlace) {
  // Has no outer braces, so that a case can put parameters before it or transitions after it.
  const std::string twoStates = R"("states": [{"name": "A"}, {"name": "B"}])";
  // Places in messages count from 1, so the second key of the first track is "track 1, key 2". In
  // the last case the outer object is depth 1 and its opening text takes 11 columns; 63 lists
  // reach depth 64 at column 74, and the next bracket, at column 75, is the one refused.
  struct Case {
    std::string json;
    std::string fault;
  } cases[] = {
      {"[1]", "the file is not a JSON object"},
      {R"({"states": []})", "states: needs at least one state"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\": is declared twice"},
      {R"({"parameters": [{"name": "x", "type": "double"}], )" + twoStates + "}",
       "parameter \"x\": type \"double\" is not bool, int, float or trigger"},
      {"{" + twoStates + R"(, "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})",
       "transition 1 (A -> C): state \"C\" is not among the states"},
      {"{" + twoStates + R"(, "transitions": [{"from": "A", "to": "B"}]})",
       "transition 1 (A -> B): needs conditions or an \"exitTime\", or it never fires"},
      {"{" + twoStates + R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "pula"}]}]})",
       "transition 1 (A -> B), condition 1: parameter \"pula\" is not declared"},
      {R"({"parameters": [{"name": "v", "type": "float"}], )" + twoStates +
           R"(, "transitions": [{"from": "any", "to": "B", "conditions": [{"parameter": "v", "mode": "equals", "value": 1}]}]})",
       "transition 1 (any -> B), condition 1: a float's condition is greater or less"},
      {R"({"states": [{"name": "A", "clip": "nenhum"}]})", "state \"A\": clip \"nenhum\" is not among the clips"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "cor", "keys": []}]}}]})",
       "state \"A\", clip, track 1: property \"cor\" is not sprite, position, scale, alpha or active"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "alpha", "keys": [{"time": 1, "value": 1}, {"time": 0.5, "value": 0}]}]}}]})",
       "state \"A\", clip, track 1, key 2: times must not go backwards"},
      {R"({"states": [{"name": "A"}], "defaultState": "Z"})", "defaultState: \"Z\" is not among the states"},
      // Numbers that would be infinite as floats, or times no run reaches, are refused by place.
      {R"({"states": [{"name": "A", "speed": 1e300}]})",
       "state \"A\": \"speed\" is 1e+300, outside -1000000 to 1000000"},
      {R"({"states": [{"name": "A", "clip": {"atlas": "x", "frames": ["f"], "fps": 1e308}}]})",
       "state \"A\", clip: \"fps\" is 1e+308, outside -1000000 to 1000000"},
      {R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [{"time": 0, "value": [1, 1e39]}]}]}}]})",
       "state \"A\", clip, track 1, key 1: 1e+39 is outside -1000000 to 1000000"},
      {"{" + twoStates + R"(, "transitions": [{"from": "A", "to": "B", "exitTime": 1e300}]})",
       "transition 1 (A -> B): \"exitTime\" must be a number from 0 to 1000000"},
      {R"({"states": [{"name": "A"}], "x": 1e400})", "teste.json: number overflow parsing '1e400'"},
      {"{\"states\": " + std::string(100, '[') + std::string(100, ']') + "}",
       "teste.json:1:75: lists and objects nest more than 64 deep"},
  };
  // The whole message must match. A text wrongly accepted gives "", which equals no fault in the
  // table, so it fails too; the JSON is printed to show which case it was.
  for (const Case& c : cases) EXPECT_EQ(faultOf(c.json), c.fault) << c.json;
}

TEST(AnimatorController, aFileIsLoadedOnceAndABadOneIsReportedWithItsPath) {
  test::TestGame game;
  auto good = game.dataDir() / "portal.json";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // load reads it.
  std::ofstream(good) << R"({"parameters": [{"name": "join", "type": "bool"}],
    "states": [{"name": "aberto"}, {"name": "junto"}], "defaultState": "aberto",
    "transitions": [{"from": "aberto", "to": "junto", "conditions": [{"parameter": "join"}]}]})";
  auto loaded = AnimatorController::load(good.string());
  ASSERT_TRUE(loaded);
  // Compares the pointers, not the contents: the second call must hand back the very same
  // controller.
  EXPECT_EQ(loaded, AnimatorController::load(good.string()));
  EXPECT_EQ(loaded->states().size(), 2u);
  // The default state is kept as an index into states(), here 0 for "aberto".
  EXPECT_EQ(loaded->defaultState(), 0);
  // Transitions are stored with the state they leave, so "aberto" holds the one declared.
  EXPECT_EQ(loaded->states()[0].transitions.size(), 1u);

  auto bad = game.dataDir() / "quebrado.json";
  std::ofstream(bad) << R"({"states": [{"name": "A", "speed": "rapido"}]})";
  // load does not let the exception out; a caller sees null and has to test for it.
  EXPECT_FALSE(AnimatorController::load(bad.string()));
  // The message is the one parse would give, with the path in front to tell which file is at
  // fault.
  EXPECT_EQ(game.log().count("ANIMATION " + bad.string() + ": state \"A\": \"speed\" must be a number"), 1);
  // A name that leads to no file gets its own message, without a place, as there was no text to
  // read.
  EXPECT_FALSE(AnimatorController::load("animations/nao-existe"));
  EXPECT_EQ(game.log().count("ANIMATION NOT FOUND: \"animations/nao-existe\""), 1);
}

}  // namespace
