/*
 * Runs scripts through the simulator and checks its error messages, the bounds on what it reads,
 * that a seed fixes a run, and what a dump reports. Most tests give a whole script to the run
 * helper and look at the ok flag, the error text and the parsed dumps it returns. Two build a
 * Simulator themselves, because they need a stream that a script string cannot imitate: a folder
 * and an endless device.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "helpers/SimRun.h"

using testsim::run;

TEST(Simulator, badLinesStopTheScriptWithTheirNumber) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"dump\nfly 3\n", "line 2: unknown command 'fly'"},
      {"level zero\n", "line 1: level: expects a level number"},
      {"frames\n", "line 1: frames: expects 1 argument"},
      {"store COIN_N lots\n", "line 1: store: expects a number"},
      {"until later\n", "line 1: until: expects 'ready' or 'idle'"},
      {"shoot 1\n", "line 1: shoot: expects a world point X Y"},
      {"level 7\nuntil ready 1\n", "line 2: until ready: the level was not ready"},
      {"level 2\nframes 1\ntap Nobody\n", "line 3: tap: no active object named 'Nobody'"},
      {"level 4294967297\n", "line 1: level: expects a level number from 1 to 2147483647"},
      {"scene 9\n", "line 1: scene: no scene has the build index 9"},
      {"frames 4294967296\n", "line 1: frames: expects a count from 0 to 2147483647"},
      {"frames -1\n", "line 1: frames: expects a count"},
      {"wait 1e30\n", "line 1: wait: expects seconds from 0 to 35791395"},
      {"wait nan\n", "line 1: wait: expects seconds"},
      {"until ready 1 2\n", "line 1: until: expects 'ready' or 'idle', then at most a timeout"},
      {"until idle soon\n", "line 1: until: expects 'ready' or 'idle', then at most a timeout"},
      {"release 1 2\n", "line 1: release: expects no arguments"},
      {"press 1 2 3\n", "line 1: press: expects a world point X Y"},
      {"store K 99999999999\n", "line 1: store: expects a number: an integer from -2147483648 to 2147483647"},
      {"store K 1e40\n", "line 1: store: expects a number: an integer, or a float within 3.4e38"},
      {"dump now\n", "line 1: dump: expects 0 argument(s)"},
  };
  for (const auto& [script, message] : cases) {
    auto r = run(script);
    EXPECT_FALSE(r.ok) << script;
    EXPECT_NE(r.errors.find(message), std::string::npos) << script << " gave: " << r.errors;
  }
  bh::sim::Simulator sim({.assets = testsim::testAssets()});
  // On Linux a folder can be opened as a stream, but reading from it fails. The simulator must
  // tell that from an empty script, which would simply end.
  std::ifstream folder(::testing::TempDir());
  std::ostringstream out, err;
  EXPECT_FALSE(sim.runScript(folder, out, err)) << "a folder as the script";
  EXPECT_NE(err.str().find("line 1: the script cannot be read"), std::string::npos) << err.str();
}

// A script line is read up to a bound and a message repeats only the start of a word,
// so that a device or a huge bad line neither fills memory nor floods the output.
TEST(Simulator, scriptLinesAndTheirEchoAreBounded) {
  const std::string longWord(5000, 'x');
  struct Case {
    const char* what;
    std::string script;
    std::string message;
  };
  // 3000 characters are under the bound of 4096, so that line is read whole and refused as a
  // command, with 60 characters echoed and the full length given. The line with 5000 is refused
  // before its command counts.
  const Case cases[] = {
      {"an unknown command of 3000 characters", "dump\n" + std::string(3000, 'q') + "\n",
       "line 2: unknown command '" + std::string(60, 'q') + "...' (3000 characters)\n"},
      {"a tap on a long name", "level 2\ntap " + std::string(200, 'n') + "\n",
       "line 2: tap: no active object named '" + std::string(60, 'n') + "...' (200 characters)\n"},
      {"a line past the bound", "dump\ndump " + longWord + "\n",
       "line 2: longer than 4096 characters: this is no script line\n"},
  };
  for (const Case& c : cases) {
    auto r = run(c.script);
    EXPECT_FALSE(r.ok) << c.what;
    // The whole error text is compared, so a second message or a longer echo fails too.
    EXPECT_EQ(r.errors, "sim: " + c.message) << c.what;
  }
  bh::sim::Simulator sim({.assets = testsim::testAssets()});
  // This device gives neither a line end nor an end of file, so nothing but the bound can stop the
  // read.
  std::ifstream zeros("/dev/zero", std::ios::binary);
  std::ostringstream out, err;
  EXPECT_FALSE(sim.runScript(zeros, out, err)) << "an endless device as the script";
  EXPECT_EQ(err.str(), "sim: line 1: longer than 4096 characters: this is no script line\n");
}

TEST(Simulator, sameSeedAndScriptGiveTheSameRun) {
  const std::string script = "level 5\nuntil ready\nwait 0.5\ndump\n";
  auto a = run(script, testsim::testAssets(), 11);
  auto b = run(script, testsim::testAssets(), 11);
  ASSERT_TRUE(a.ok && b.ok) << a.errors << b.errors;
  // The loop takes its bound from the first run and uses it to index the second, so the sizes must
  // agree before it starts.
  ASSERT_EQ(a.last()["grid"].size(), b.last()["grid"].size());
  for (size_t i = 0; i < a.last()["grid"].size(); ++i)
    EXPECT_EQ(a.last()["grid"][i]["ballType"].i(), b.last()["grid"][i]["ballType"].i());
  EXPECT_EQ(a.last()["frame"].i(), b.last()["frame"].i());
}

TEST(Simulator, storeCommandWritesAndDumpShowsEveryKey) {
  auto r = run("store COIN_N 42\nstore KEY_MAP_CONTENT_ARCHOqq1211111111y111211o1_ 0.5\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(r.last()["store"]["COIN_N"].i(), 42);
  EXPECT_DOUBLE_EQ(r.last()["store"]["KEY_MAP_CONTENT_ARCHOqq1211111111y111211o1_"].d(), 0.5);
}

TEST(Simulator, soundsAreReportedOncePerDump) {
  // No frame runs between the two dumps, so no new sound can start. The first dump hands over what
  // was gathered and the second must find the list empty.
  auto r = run("level 2\nframes 1\ndump\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_GT(r.dumps[0]["sounds"].size(), 0u);
  EXPECT_EQ(r.dumps[1]["sounds"].size(), 0u);
}
