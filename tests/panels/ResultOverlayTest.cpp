#include <gtest/gtest.h>

#include "helpers/SimRun.h"
#include "level/GameController.h"

using testsim::run;

// The overlay's buttons sit below the middle of the view: Replay (-100, -60) and Next
// (100, -60) reference pixels from the centre on a win, Try again (0, -60) on a loss.
// In world units through the level camera that is x = -0.245 + px * 20.4 / 960.
TEST(ResultOverlay, winOffersReplayAndNextLossOffersTryAgain) {
  struct Case {
    std::string script;
    std::string pressAt;
    int levelAfter;
  };
  const std::string win = "level 70\nuntil ready\nshoot -3.43 8.24\nuntil idle\nwait 3\n";
  const std::string loss = "level 71\nuntil ready\nshoot 0 6\nuntil idle\nwait 3.5\n";
  const std::vector<Case> cases = {
      {win, "1.88 -1.275", 71},
      {win, "-2.37 -1.275", 70},
      {loss, "-0.245 -1.275", 71},
  };
  for (const Case& c : cases) {
    auto r = run(c.script + "dump\npress " + c.pressAt + "\nrelease\nframes 2\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    int ended = r.dumps[0]["currentGameState"].i();
    EXPECT_TRUE(ended == bh::GAME_WIN || ended == bh::GAME_OVER);
    EXPECT_EQ(r.last()["level"].i(), c.levelAfter) << c.pressAt;
    EXPECT_EQ(r.last()["currentGameState"].i(), bh::GAME_GETSTART) << "the level starts again";
  }
}
