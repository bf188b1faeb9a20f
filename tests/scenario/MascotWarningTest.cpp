/*
 * Fires one shot in each of four test levels and checks in the final dump whether the warning
 * sound played.
 */
#include <gtest/gtest.h>

#include "helpers/SimRun.h"
#include "level/Dragon.h"

using testjson::Value;

// The mascot warns after the reload that leaves exactly 10 or exactly 5 shots.
TEST(MascotWarning, onlyAtTenAndFiveShotsLeft) {
  const std::vector<std::pair<int, bool>> cases = {{72, true}, {73, false}, {74, true}, {75, false}};
  for (auto [level, warns] : cases) {
    // The second wait for ready lets the reload finish, so the last dump holds the lowered shot
    // count.
    auto r = testsim::run("level " + std::to_string(level) + "\nuntil ready\ndump\nshoot 0 6\nuntil ready\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    EXPECT_EQ(testsim::played(r.last(), "audioWarning"), warns) << "level " << level << " leaves " << r.last()["fireTurnLeft"].i();
    EXPECT_EQ(r.last()["dragonPlayer"]["currentDragonState"].i(), bh::DRA_ANI_IDLE)
        << "gestures return to idle at once";
  }
}
