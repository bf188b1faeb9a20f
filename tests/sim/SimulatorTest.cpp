#include <gtest/gtest.h>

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
  };
  for (const auto& [script, message] : cases) {
    auto r = run(script);
    EXPECT_FALSE(r.ok) << script;
    EXPECT_NE(r.errors.find(message), std::string::npos) << script << " gave: " << r.errors;
  }
}

TEST(Simulator, sameSeedAndScriptGiveTheSameRun) {
  const std::string script = "level 5\nuntil ready\nwait 0.5\ndump\n";
  auto a = run(script, testsim::testAssets(), 11);
  auto b = run(script, testsim::testAssets(), 11);
  ASSERT_TRUE(a.ok && b.ok) << a.errors << b.errors;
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
  auto r = run("level 2\nframes 1\ndump\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_GT(r.dumps[0]["sounds"].size(), 0u);
  EXPECT_EQ(r.dumps[1]["sounds"].size(), 0u);
}
