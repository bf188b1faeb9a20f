#include <gtest/gtest.h>

#include "helpers/SimRun.h"
#include "level/GameController.h"

using testjson::Value;
using testsim::run;

using testsim::played;

// One shot clears the pair holding the dragon up; the freed dragon flies to the icon, the
// level is won, the four shots left fly out for 11 points each and the win sound plays.
TEST(WholeLevel, classicLevelWonEndToEnd) {
  auto r = run("level 70\nuntil ready\nshoot -3.43 8.24\nwait 1.5\ndump\nuntil idle\nwait 4\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value& afterShot = r.dumps[0];
  EXPECT_EQ(afterShot["ballCount"].i(), 0) << "the group of three and the dragon left the grid";
  EXPECT_EQ(afterShot["score"].i(), 24) << "three colour balls at 8 points";
  EXPECT_EQ(afterShot["currentGameState"].i(), bh::GAME_PLAYING) << "a win waits for the flying copy";
  EXPECT_EQ(afterShot["flyingCopies"].i(), 1);
  const Value& end = r.last();
  EXPECT_EQ(end["currentGameState"].i(), bh::GAME_WIN);
  EXPECT_EQ(end["targetMissionCount"].i(), 1);
  EXPECT_EQ(end["fireTurnLeft"].i(), 0);
  EXPECT_EQ(end["score"].i(), 24 + 4 * 11);
  EXPECT_TRUE(played(r, "audioFreeBabyDragon"));
  EXPECT_TRUE(played(r, "audioGotDragon"));
  EXPECT_TRUE(played(r, "audioWin"));
}

// The only shot clears nothing and a dragon is still held: the level is lost.
TEST(WholeLevel, classicLevelLostEndToEnd) {
  auto r = run("level 71\nuntil ready\nshoot 0 6\nuntil idle\nwait 3\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value& end = r.last();
  EXPECT_EQ(end["currentGameState"].i(), bh::GAME_OVER);
  EXPECT_EQ(end["fireTurnLeft"].i(), 0);
  EXPECT_EQ(end["ballCount"].i(), 34) << "the shot stuck to the board";
  EXPECT_TRUE(played(r, "audioGameOver"));
  EXPECT_FALSE(played(r, "audioWin"));
}
