/*
 * Drives the level dialog, the welcome cloud and the map's store and link handling in the
 * simulator. Most tests run a script, then read panels, texts, sounds and stored values from its
 * dumps. Where the script has no command for something, such as replacing the hint lists or
 * signalling pause and quit, the test keeps its own simulator and reaches into the live objects
 * between runs. Such a simulator must have welcomeShown set before scene 1 opens, or the cloud
 * plays on entry.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "map/ConfirmLevel.h"
#include "map/MapFixture.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/ui/UiElement.h"

using namespace testmap;

namespace {

// The dialog must be open in the dump: panel returns null for a closed one and the result is
// dereferenced unchecked.
std::string hintShown(const Value& d) { return (*panel(d, "ConfirmLevel"))["texts"]["textHint"].s; }

// The map open in a simulator whose dialog offers the given hints, and the given levels' own.
struct MapWithHints {
  // The simulator is a member, so the map and the replaced lists live on from one reopen to the
  // next.
  bh::sim::Simulator sim{{.assets = testsim::testAssets()}};
  explicit MapWithHints(std::vector<std::string> hints, std::map<int32_t, std::string> ownHints = {}) {
    // Must come before scene 1 opens, as the map looks at it on entry.
    bh::Progress::of(sim.engine()).welcomeShown = true;
    EXPECT_TRUE(run(sim, "scene 1\nframes 1\n").ok);
    auto* dialog = bh::maybeService<MapController>()->confirmPanel->getComponentInChildren<bh::ConfirmLevel>();
    // Entering the map has already opened the dialog once, with the hints it was built with. The
    // new lists count from the next showing, which is what reopen brings about.
    dialog->stringHintList = std::move(hints);
    dialog->levelHintList = std::move(ownHints);
  }
  // Calls the map directly instead of tapping a node, so neither a lock nor a dialog that is
  // already open stands in the way.
  std::string reopen(int32_t level = 1) {
    bh::maybeService<MapController>()->showConfimPlay(level, 0);
    return hintShown(run(sim, "dump\n").last());
  }
};

}  // namespace

TEST_F(MapTest, dialogStarsAreCappedAtThreeAndLitWithoutSound) {
  for (auto [stored, lit] : {std::pair{0, 0}, {2, 2}, {3, 3}, {7, 3}}) {
    // The last unlocked level is 4, so level 2 is open to a tap and is not the one the dialog
    // shows on entry.
    auto r = run(lastLock(4) + stars(2, stored) + "scene 1\nframes 1\ndump\ntap Challenger2\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    const Value& stars = (*panel(r.last(), "ConfirmLevel"))["stars"];
    ASSERT_EQ(stars.size(), 3u);
    // With 7 stored, lit is 3 and all three stars must be on; with 2 stored, the star at index 2
    // must stay dark.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stars[i].b, i < lit) << stored << " stored, star " << i;
    EXPECT_FALSE(played(r.last(), "audioStar"));
  }
}

TEST_F(MapTest, dialogHintsComeFromItsList) {
  MapWithHints one({"Only this"});
  for (int i = 0; i < 5; ++i) EXPECT_EQ(one.reopen(), "Only this");

  MapWithHints several({"a", "b", "c", "d"});
  std::set<std::string> seen;
  // Twenty showings draw from four hints. The test asks just that more than one turns up, since no
  // order or share is promised.
  for (int i = 0; i < 20; ++i) seen.insert(several.reopen());
  EXPECT_GT(seen.size(), 1u);
  // Each hint in the list is one letter long, so a text of any other length would have come from
  // somewhere else.
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::string& h) { return h.size() == 1; }));

  MapWithHints none({"kept"});
  std::string before = none.reopen();
  // With nothing to draw from, the dialog must keep the text it showed last, here "kept", and not
  // go blank or fail.
  bh::maybeService<MapController>()->confirmPanel->getComponentInChildren<bh::ConfirmLevel>()->stringHintList.clear();
  EXPECT_EQ(none.reopen(), before);
}

TEST_F(MapTest, aLevelWithANewIdeaAlwaysShowsItsOwnHint) {
  MapWithHints map({"a", "b", "c", "d"}, {{2, "Bank it off the wall"}});
  std::set<std::string> drawn;
  // The two levels take turns, so level 2's hint would be caught if it stayed on when level 1 is
  // shown, and a random draw would be caught if it replaced level 2's.
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(map.reopen(2), "Bank it off the wall");
    drawn.insert(map.reopen(1));
  }
  EXPECT_EQ(drawn.count("Bank it off the wall"), 0u);
}

TEST_F(MapTest, cancelClicksThenHidesAndClosesAtTheClipsEnd) {
  // The four dumps are the map on entry, the moment after the tap, eleven frames later, and 0.2
  // seconds after that. They place the click first, then the swoosh, then the panel's
  // disappearance.
  auto r = run("scene 1\nframes 1\ndump\ntap tapCancel\ndump\nframes 11\ndump\nwait 0.2\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_TRUE(played(r.dumps[1], "audioClick"));
  EXPECT_FALSE(played(r.dumps[1], "audioSwapItem"));
  EXPECT_NE(panel(r.dumps[1], "ConfirmLevel"), nullptr) << "closing";
  EXPECT_TRUE(played(r.dumps[2], "audioSwapItem"));
  EXPECT_EQ(panel(r.dumps[3], "ConfirmLevel"), nullptr);
  // The map takes input again: a node reopens the dialog.
  auto again = run("scene 1\nframes 1\ntap tapCancel\nwait 0.5\ntap Challenger1\ndump\n");
  ASSERT_TRUE(again.ok) << again.errors;
  EXPECT_NE(panel(again.last(), "ConfirmLevel"), nullptr);
}

// A node tapped while the dialog plays its closing clip is kept: the dialog closes, then
// offers that level.
TEST_F(MapTest, aNodeTappedWhileTheDialogClosesOpensItOnceClosed) {
  // On entry the dialog offers level 4, the newest, so "LEVEL 3" at the end can come from nothing
  // but the tap made during the closing clip.
  auto r = run(lastLock(4) + "scene 1\nframes 2\ntap tapCancel\nframes 5\ntap Challenger3\ndump\nwait 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value* open = panel(r.last(), "ConfirmLevel");
  ASSERT_NE(open, nullptr) << "the tap was lost";
  EXPECT_EQ((*open)["texts"]["textLv"].s, "LEVEL 3");
}

TEST_F(MapTest, playStoresTheMapAndStartsTheLevel) {
  bh::sim::Simulator sim{{.assets = testsim::testAssets()}};
  // The fixture's run(script) would build a new simulator for each call. This test needs one kept
  // over two runs, so it prepares its own.
  prepare(sim);
  auto r = run(sim, lastLock(20) + store(MapController::KEY_MAP_CONTENT_ARCHO, "-800.0") +
                        "scene 1\nframes 1\ntap Challenger17\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ((*panel(r.last(), "ConfirmLevel"))["texts"]["textLv"].s, "LEVEL 17");
  // An unlock still pending is dropped by starting a level.
  MapController::UNLOCK_NEW_LV() = true;
  // The unlock was set with the map already open, so it is the tap on play that has to clear it,
  // not the map's entry.
  auto started = run(sim, "tap tapPlay\ndump\n");
  ASSERT_TRUE(started.ok) << started.errors;
  const Value& level = started.last();
  EXPECT_EQ(level["scene"].i(), 2);
  EXPECT_EQ(level["level"].i(), 17);
  EXPECT_EQ(level["map"].type, Value::Type::Null);
  EXPECT_FALSE(MapController::UNLOCK_NEW_LV());
  const Value& stored = level["store"];
  // The position put in before the map opened comes back unchanged. At -800 no segment has moved
  // yet, which happens below -2400, so map1 is still lowest: index 0, level 1, height 0.
  EXPECT_NEAR(stored[MapController::KEY_MAP_CONTENT_ARCHO].d(), -800, 1e-3);
  EXPECT_EQ(stored[MapController::KEY_MAP_START_INDEX].i(), 0);
  EXPECT_EQ(stored[MapController::KEY_MAP1_START_LV].i(), 1);
  EXPECT_NEAR(stored[MapController::KEY_MAP1_ARCHO].d(), 0, 1e-6);
}

TEST_F(MapTest, theWelcomeCloudPlaysOnlyOnEntryFromTheTitle) {
  // Not prepared, unlike the simulators of the other tests: welcomeShown keeps its initial value
  // and this counts as the first entry.
  bh::sim::Simulator sim{{.assets = testsim::testAssets()}};
  // The dumps fall at about 0, 1.9 and 2.1 seconds, on both sides of the moment the map's music
  // takes over from the cloud.
  auto r = run(sim, "scene 1\nframes 1\ndump\nwait 1.9\ndump\nwait 0.2\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_TRUE(bh::CloudWelcome::isShowed());
  EXPECT_NE(panel(r.dumps[0], "CloudWelcome"), nullptr);
  EXPECT_TRUE(played(r.dumps[0], "audioClearFog"));
  EXPECT_FALSE(played(r.dumps[0], "audioMap"));
  EXPECT_FALSE(played(r.dumps[1], "audioMap"));
  EXPECT_TRUE(played(r.dumps[2], "audioMap"));

  // Back from a level: no cloud, and the music at once.
  auto back = run(sim, "scene 1\nframes 1\ndump\n");
  ASSERT_TRUE(back.ok) << back.errors;
  EXPECT_EQ(panel(back.last(), "CloudWelcome"), nullptr);
  EXPECT_FALSE(played(back.last(), "audioClearFog"));
  EXPECT_TRUE(played(back.last(), "audioMap"));
}

TEST_F(MapTest, theCloudSwallowsTapsForItsFirstSecond) {
  bh::sim::Simulator sim{{.assets = testsim::testAssets()}};
  ASSERT_TRUE(run(sim, "scene 1\nframes 1\n").ok);
  auto* cloud = bh::maybeService<MapController>()->cloudPanel->gameObject()->getComponent<bh::UiElement>();
  EXPECT_TRUE(cloud->takesTaps);
  // 0.9 and then 1.1 seconds after entry straddle the first second, so a change in either
  // direction of more than a tenth shows.
  run(sim, "wait 0.9\n");
  EXPECT_TRUE(cloud->takesTaps);
  run(sim, "wait 0.2\n");
  EXPECT_FALSE(cloud->takesTaps);
}

TEST_F(MapTest, pauseAndQuitStoreWhereTheMapIs) {
  bh::sim::Simulator sim{{.assets = testsim::testAssets()}};
  prepare(sim);
  // -2401 is one unit past the point where map1 leaves the bottom and goes to the top, so the
  // stored arrangement differs from the one the map began with.
  ASSERT_TRUE(run(sim, "scene 1\nframes 1\ntap tapCancel\nwait 0.5\nscroll -2401\n").ok);
  bh::Application& app = sim.engine().application();
  app.pauseChanged.emit(true);
  Value paused = run(sim, "dump\n").last()["store"];
  EXPECT_NEAR(paused[MapController::KEY_MAP_CONTENT_ARCHO].d(), -2401, 1e-3);
  // The start stored is that of the lowest segment, whatever the keys say: after map1 has moved
  // up, that is map2, with index 1, first level 11 and height 1800.
  EXPECT_EQ(paused[MapController::KEY_MAP_START_INDEX].i(), 1);
  EXPECT_EQ(paused[MapController::KEY_MAP1_START_LV].i(), 11);
  EXPECT_NEAR(paused[MapController::KEY_MAP1_ARCHO].d(), 1800, 1e-3);

  ASSERT_TRUE(run(sim, "scroll 1000\n").ok);
  // Quitting has its own signal and must store as well. The scroll moved the map since the pause,
  // -2401 + 1000 = -1401, so the value written then cannot pass for this one.
  app.quitting.emit();
  EXPECT_NEAR(run(sim, "dump\n").last()["store"][MapController::KEY_MAP_CONTENT_ARCHO].d(), -1401, 1e-3);
}

TEST_F(MapTest, rateOpensThisGamesStorePage) {
  bh::sim::Simulator sim{{.assets = testsim::testAssets()}};
  prepare(sim);
  ASSERT_TRUE(run(sim, "scene 1\nframes 1\n").ok);
  // The prefix is still empty here, and the tap must open nothing instead of a bare identifier.
  auto unset = run(sim, "dump\ntap tapRate\ndump\n");
  EXPECT_TRUE(unset.last()["openedLinks"].a.empty()) << "no prefix, no link";
  bh::maybeService<MapController>()->storeLinkPrefix = "market://details?id=";
  auto r = run(sim, "dump\ntap tapRate\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value& links = r.last()["openedLinks"];
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].s, "market://details?id=" + sim.engine().application().identifier());
  EXPECT_TRUE(played(r.last(), "audioClick"));
}
