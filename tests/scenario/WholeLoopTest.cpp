// The whole loop as a new player meets it: the title, the map, level 1 won, the map's
// unlock of level 2 and level 2 started; then a restart on the same progress file finds
// everything where the player left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "helpers/SimRun.h"
#include "level/GameController.h"

namespace fs = std::filesystem;
using testjson::Value;

namespace {

// Gives the first panel with that name, or null when the dump lists none, so a test can check
// presence and absence alike. The pointer leads into the dump and is good only as long as the run
// that holds it.
const Value* panel(const Value& dump, const std::string& name) {
  for (const Value& p : dump["panels"].a)
    if (p["name"].s == name) return &p;
  return nullptr;
}

struct WholeLoop : ::testing::Test {
  // The process id in the name keeps test processes running side by side out of each other's
  // progress file.
  fs::path dir = fs::temp_directory_path() / ("bh-loop-" + std::to_string(::getpid()));
  bh::sim::SimOptions options;

  // Clearing the directory first drops what an earlier process with the same id may have left, so
  // the loop starts with no saved progress.
  WholeLoop() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Level 1 and 2 here are one shot from a win: a pair of the only colour holds a dragon.
    options.assets = testsim::testAssets() + "/loop";
    options.store = (dir / "progress.db").string();
  }
  ~WholeLoop() override {
    fs::remove_all(dir);
  }
};

}  // namespace

TEST_F(WholeLoop, titleMapLevelWonUnlockAndNextLevelSurviveARestart) {
  const std::string stars = bh::GameController::KEY_STAR_LEVEL + "1";
  {
    // The inner block destroys this simulator before the second one is built on the same store,
    // which makes the later run a real restart.
    bh::sim::Simulator sim(options);
    auto r = testsim::run(sim,
                          "scene 0\nwait 2\ntap tapPlay\nwait 2\ndump\n"  // the map, its cloud
                          "wait 3\ntap tapPlay\nwait 1\ndump\n"           // the dialog's play
                          "until ready\nshoot -3.43 8.24\nuntil idle\nwait 12\ndump\n"
                          "tap tapNext\nwait 1\ndump\n"  // back on the map: the unlock runs
                          "wait 8\ndump\ntap tapPlay\nwait 1\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    // The checks below index dumps 0 to 5 in script order, so a missing one has to stop the test
    // here.
    ASSERT_EQ(r.dumps.size(), 6u);
    const Value& map = r.dumps[0];
    EXPECT_EQ(map["scene"].i(), 1);
    EXPECT_NE(panel(map, "CloudWelcome"), nullptr) << "entered from the title, the cloud shows";

    const Value& level = r.dumps[1];
    EXPECT_EQ(level["scene"].i(), 2);
    EXPECT_EQ(level["level"].i(), 1);

    const Value& won = r.dumps[2];
    EXPECT_EQ(won["currentGameState"].i(), bh::GAME_WIN);
    const Value* win = panel(won, "WinView");
    ASSERT_NE(win, nullptr);
    EXPECT_EQ((*win)["texts"]["lvTxt"].s, "LEVEL 1");
    // Already 2 in the dump taken before tapNext: the win itself stores the new level, and the map
    // only plays the unlock afterwards.
    EXPECT_EQ(won["store"][bh::GameController::KEY_LASTLOCK_LEVEL].i(), 2);
    const int earned = won["store"][stars].i();
    EXPECT_GE(earned, 1);

    const Value& back = r.dumps[3];
    EXPECT_EQ(back["scene"].i(), 1);
    // This dump comes early enough to catch the unlock running; the next one, after a further wait
    // of 8, sees it finished.
    EXPECT_TRUE(back["map"]["UNLOCK_NEW_LV"].b) << "the map plays the unlock";
    EXPECT_FALSE(back["map"]["scrollEnabled"].b) << "and locks the map while it runs";
    EXPECT_EQ(panel(back, "CloudWelcome"), nullptr) << "no cloud on the way back from a level";

    const Value& unlocked = r.dumps[4];
    EXPECT_FALSE(unlocked["map"]["UNLOCK_NEW_LV"].b);
    EXPECT_TRUE(unlocked["map"]["scrollEnabled"].b);
    const Value* dialog = panel(unlocked, "ConfirmLevel");
    ASSERT_NE(dialog, nullptr) << "the unlock ends with the dialog for the new level";
    EXPECT_EQ((*dialog)["texts"]["textLv"].s, "LEVEL 2");

    const Value& next = r.dumps[5];
    EXPECT_EQ(next["scene"].i(), 2);
    EXPECT_EQ(next["level"].i(), 2);
    EXPECT_EQ(next["sumCoin"].i(), won["store"][bh::GameController::KEY_COIN].i())
        << "the win's coins went into the wallet the next level opens with";
  }

  // Same options, hence the same progress file. The script goes straight to the map and plays
  // nothing, so level 2 and the stars can only come from what was stored.
  bh::sim::Simulator again(options);
  auto r = testsim::run(again, "scene 1\nwait 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value& d = r.last();
  EXPECT_EQ(d["map"]["lastLockLevel"].i(), 2);
  EXPECT_GE(d["store"][stars].i(), 1);
  const Value* dialog = panel(d, "ConfirmLevel");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ((*dialog)["texts"]["textLv"].s, "LEVEL 2") << "the map opens on the newest level";
  for (const Value& node : d["map"]["nodes"].a) {
    if (node["level"].i() == 1) {
      EXPECT_TRUE(node["on"].b);
      EXPECT_EQ(node["stars"].i(), d["store"][stars].i());
    }
    if (node["level"].i() == 2 || node["level"].i() == 3) {
      // One check for both sides of the boundary: level 2 must be on and level 3 must be off.
      EXPECT_EQ(node["on"].b, node["level"].i() == 2) << node["level"].i();
    }
  }
}
