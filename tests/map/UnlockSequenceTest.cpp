/*
 * Runs the map in the simulator from stored progress and checks the dumps taken along the way. The
 * unlock tests set unlockNewLevel before the run and follow the replay from the won node to the
 * new level's dialog. The go-to-centre tests store a starting and a target content height, tap the
 * button and measure the movement frame by frame. Tests that must look at single frames or live
 * components keep their own Simulator and call prepare on it first; the others let run do the
 * setup.
 */
#include <gtest/gtest.h>

#include "level/StarChallenge.h"
#include "map/Challenger.h"
#include "map/MapFixture.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"

using namespace testmap;

namespace {

double avatarY(const Value& d) { return d["map"]["avatar"][1].d(); }
// The node is dereferenced unchecked, so the level must be present in the dump.
int starsShownOn(const Value& d, int level) { return (*node(d, level))["starsShown"].i(); }

}  // namespace

// Level 5 won with two stars: the map replays the win on node 5 and walks on to node 6.
TEST_F(MapTest, unlockReplaysTheWinAndWalksOnToTheNewLevel) {
  unlockNewLevel = true;
  // The waits add up, so changing one shifts every later dump. After the first frame the dumps
  // fall at about 0.8, 1.5, 1.9, 1.9, 2.5, 3.3, 3.9, 4.45, 5.05, 5.75 and 6.75 seconds.
  auto r = run(lastLock(6) + stars(5, 2) +
               "scene 1\nframes 1\ndump\n"       // 0: just started
               "wait 0.8\ndump\n"                // 1: rising
               "wait 0.7\ndump\n"                // 2: risen, stars to come
               "wait 0.4\ndump\n"                // 3: first star
               "tap Challenger5\ntap tapGotoCenter\nscroll -500\ndump\n"  // 4: input is shut out
               "wait 0.6\ndump\n"                // 5: second star
               "wait 0.8\ndump\n"                // 6: third stays off
               "wait 0.6\ndump\n"                // 7: node 6 unlocking
               "wait 0.55\ndump\n"               // 8: scrolling
               "wait 0.6\ndump\n"                // 9: walking
               "wait 0.7\ndump\n"                // 10: arrived
               "wait 1.0\ndump\n");              // 11: the dialog
  ASSERT_TRUE(r.ok) << r.errors;
  // Node indexes start at 0, so level 5 is index 4. These heights are the baselines for the bounds
  // below: the avatar rises from 115 to 140 above node 5 and comes down towards 115 above node 6.
  const float node5 = avatarOver(4, 0, 0).y, node6 = avatarOver(5, 0, 0).y;

  const Value& start = r.dumps[0];
  EXPECT_TRUE(start["map"]["UNLOCK_NEW_LV"].b);
  EXPECT_FALSE(start["map"]["scrollEnabled"].b);
  expectAvatarAt(start, avatarOver(4, 0));
  EXPECT_FALSE((*node(start, 6))["on"].b);
  EXPECT_EQ(starsShownOn(start, 5), 0);
  EXPECT_EQ(panel(start, "ConfirmLevel"), nullptr);

  EXPECT_GT(avatarY(r.dumps[1]), node5 + 115);
  EXPECT_LT(avatarY(r.dumps[1]), node5 + 140);
  EXPECT_NEAR(avatarY(r.dumps[2]), node5 + 140, 1e-3);
  EXPECT_EQ(starsShownOn(r.dumps[2], 5), 0);
  EXPECT_EQ(starsShownOn(r.dumps[3], 5), 1);
  EXPECT_TRUE(played(r.dumps[3], "audioStar"));

  // The taps and the scroll of -500 were sent in mid-sequence: no dialog may open and the content
  // must still be at 0.
  const Value& shut = r.dumps[4];
  EXPECT_EQ(panel(shut, "ConfirmLevel"), nullptr);
  EXPECT_EQ(shut["map"]["contentY"].d(), 0);

  EXPECT_EQ(starsShownOn(r.dumps[5], 5), 2);
  EXPECT_TRUE(played(r.dumps[5], "audioStar"));
  // Only two stars were stored, so the third slot passes without a star or a sound. A dump reports
  // the sounds since the dump before it, which is why the second star's sound no longer counts
  // here.
  EXPECT_EQ(starsShownOn(r.dumps[6], 5), 2);
  EXPECT_FALSE(played(r.dumps[6], "audioStar"));
  EXPECT_FALSE((*node(r.dumps[6], 6))["on"].b);
  EXPECT_TRUE((*node(r.dumps[7], 6))["on"].b);

  // Node 6 stands above the view's zero height: the content scrolls it down to 0.
  double scrolling = r.dumps[8]["map"]["contentY"].d();
  // Content height falls from 0 to -node6, so a value strictly between the two proves a gradual
  // scroll and not a jump.
  EXPECT_LT(scrolling, 0);
  EXPECT_GT(scrolling, -node6);
  EXPECT_NEAR(r.dumps[9]["map"]["contentY"].d(), -node6, 1e-3);
  EXPECT_GT(avatarY(r.dumps[9]), node5 + 140);
  EXPECT_LT(avatarY(r.dumps[9]), node6 + 115);
  expectAvatarAt(r.dumps[10], avatarOver(5, 0));
  // Arriving does not end the sequence: the flag stays up until the dialog opens in the last dump.
  EXPECT_EQ(panel(r.dumps[10], "ConfirmLevel"), nullptr);
  EXPECT_TRUE(r.dumps[10]["map"]["UNLOCK_NEW_LV"].b);

  const Value& end = r.dumps[11];
  const Value* dialog = panel(end, "ConfirmLevel");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ((*dialog)["texts"]["textLv"].s, "LEVEL 6");
  for (const Value& lit : (*dialog)["stars"].a) EXPECT_FALSE(lit.b);
  EXPECT_FALSE(end["map"]["UNLOCK_NEW_LV"].b);
  EXPECT_TRUE(end["map"]["scrollEnabled"].b);
  // The resting height is stored as the last unlock position, the same key that go-to-centre takes
  // as its target.
  EXPECT_NEAR(end["store"][MapController::KEY_MAP_LASTLOCK_AR].d(), -node6, 1e-3);
}

TEST_F(MapTest, unlockOfANodeBelowTheViewsZeroDoesNotScroll) {
  unlockNewLevel = true;
  // With the content already at -1000, node 2 needs no scroll, so the height must be the same in
  // all three dumps. The 5.3 seconds cover the walk, and the 2 after them the dialog.
  auto r = run(lastLock(2) + stars(1, 1) + store(MapController::KEY_MAP_CONTENT_ARCHO, "-1000.0") +
               "scene 1\nframes 1\ndump\nwait 5.3\ndump\nwait 2\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  for (const Value& d : r.dumps) EXPECT_NEAR(d["map"]["contentY"].d(), -1000, 1e-3);
  expectAvatarAt(r.dumps[1], avatarOver(1, 0));
  const Value& end = r.last();
  EXPECT_EQ((*panel(end, "ConfirmLevel"))["texts"]["textLv"].s, "LEVEL 2");
  EXPECT_NEAR(end["store"][MapController::KEY_MAP_LASTLOCK_AR].d(), -1000, 1e-3);
  EXPECT_TRUE(end["map"]["scrollEnabled"].b);
}

TEST_F(MapTest, withoutAPendingUnlockTheMapOpensOnTheNewestLevel) {
  // unlockNewLevel is left alone here, so everything the replay would reveal step by step must be
  // in place after one frame.
  auto r = run(lastLock(6) + stars(5, 2) + "scene 1\nframes 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ((*panel(r.last(), "ConfirmLevel"))["texts"]["textLv"].s, "LEVEL 6");
  EXPECT_EQ(starsShownOn(r.last(), 5), 2);
  expectAvatarAt(r.last(), avatarOver(5, 0));
  EXPECT_TRUE(r.last()["map"]["scrollEnabled"].b);
}

// Go-to-centre moves in steps of a hundredth of the way, kept between 70 and 1300.
TEST_F(MapTest, goToCentreStepsTowardsTheLastUnlock) {
  struct Case {
    const char* from;
    const char* to;
    double step;
  };
  // From -10000 to -300 is 9700, a step of 97, and the way back gives -97. A distance of 500 would
  // give 5 and is raised to 70; 200000 would give 2000 and is cut to 1300.
  for (Case c : {Case{"-10000.0", "-300.0", 97}, Case{"-300.0", "-10000.0", -97}, Case{"-500.0", "0.0", 70},
                 Case{"-200000.0", "0.0", 1300}}) {
    // The closing wait of 3 seconds is about 180 frames, enough for the longest case: 200000 /
    // 1300 is about 154 steps.
    auto r = run(store(MapController::KEY_MAP_CONTENT_ARCHO, c.from) + store(MapController::KEY_MAP_LASTLOCK_AR, c.to) +
                 "scene 1\nframes 1\ntap tapGotoCenter\ndump\nframes 1\ndump\nwait 3\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    double from = std::stod(c.from), to = std::stod(c.to);
    const Value& first = r.dumps[0];
    // The first step runs at the tap, the second in the frame after it.
    EXPECT_NEAR(first["map"]["contentY"].d(), from + 2 * c.step, 1e-2) << c.from << " to " << c.to;
    EXPECT_FALSE(first["map"]["scrollEnabled"].b);
    EXPECT_NEAR(r.dumps[1]["map"]["contentY"].d() - first["map"]["contentY"].d(), c.step, 1e-2);
    EXPECT_NEAR(r.last()["map"]["contentY"].d(), to, 1e-3);
    EXPECT_TRUE(r.last()["map"]["scrollEnabled"].b);
  }
}

TEST_F(MapTest, goToCentreSnapsOnceWithinOneStep) {
  bh::sim::SimOptions options;
  options.assets = testsim::testAssets();
  bh::sim::Simulator sim(options);
  prepare(sim);
  auto r = run(sim, store(MapController::KEY_MAP_CONTENT_ARCHO, "-10000.0") +
                        store(MapController::KEY_MAP_LASTLOCK_AR, "-300.0") + "scene 1\nframes 1\ntap tapGotoCenter\n");
  ASSERT_TRUE(r.ok) << r.errors;
  std::vector<double> heights;
  // Every pass records a height and then advances one frame. The first height already includes two
  // steps, so the target is reached after about 100 passes and the rest show that the content
  // stays there.
  for (int i = 0; i < 120; ++i) {
    auto d = run(sim, "dump\nframes 1\n");
    heights.push_back(d.last()["map"]["contentY"].d());
  }
  // -10000 + 97 × 99 = -397 is the last step; -300 comes next, and nothing after.
  auto last = std::find(heights.begin(), heights.end(), -300.0);
  ASSERT_NE(last, heights.end());
  EXPECT_NEAR(*(last - 1), -397, 1e-2);
  EXPECT_TRUE(std::all_of(last, heights.end(), [](double h) { return h == -300.0; }));
}

// The stars hidden on the first frame and shown by the unlock really play their lighting.
TEST_F(MapTest, unlockedStarsPlayTheirLightingThrough) {
  unlockNewLevel = true;
  // The simulator is kept so that the star components can be inspected after the script has ended.
  bh::sim::Simulator sim{{.assets = testsim::testAssets()}};
  prepare(sim);
  ASSERT_TRUE(run(sim, lastLock(6) + stars(5, 2) + "scene 1\nwait 3.5\n").ok);
  const bh::Challenger* won = sim.engine().find("Challenger5")->getComponent<bh::Challenger>();
  ASSERT_EQ(won->starList.size(), 3u);
  // Level 5 has two stars, so only the first two slots have lighting to play.
  for (int i = 0; i < 2; ++i) {
    const auto* skeleton = won->starList[i]->gameObject()->getComponent<bh::SkeletonAnimation>();
    EXPECT_EQ(skeleton->current(0), won->starList[i]->runningSp) << i;
    // Having the right animation set is not enough: a skeleton that was never advanced would hold
    // it without completing it.
    EXPECT_TRUE(skeleton->isComplete(0)) << "star " << i << " never played";
  }
}
