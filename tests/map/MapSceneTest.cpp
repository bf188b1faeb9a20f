/*
 * Checks how the map lays out its levels: four segments of ten nodes that move from bottom to top
 * and back as the path is scrolled. Scripts seed the store before scene 1, because the map
 * restores its arrangement, locks and stars on entry. Dumps then give the scroll position
 * contentY, the index of the lowest segment, and each segment's height and first level. Heights
 * are measured in the path's own space, so a segment's place on screen is its y plus contentY. The
 * last test measures the drawn rectangles directly, over several window shapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/StarChallenge.h"
#include "map/Challenger.h"
#include "map/MapFixture.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace testmap;

namespace {

// Where one segment should stand: y is its height within the path and startLevel the lowest of its
// ten levels.
struct Segment {
  const char* name;
  double y;
  int startLevel;
};

// Segments are compared by position in the dump, which keeps the order map1 to map4 however they
// stand above each other, so want must be in that order too.
void expectSegments(const Value& dump, const std::vector<Segment>& want) {
  const Value& segments = dump["map"]["segments"];
  ASSERT_EQ(segments.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(segments[i]["name"].s, want[i].name);
    EXPECT_NEAR(segments[i]["y"].d(), want[i].y, 0.01) << want[i].name;
    EXPECT_EQ(segments[i]["startLevel"].i(), want[i].startLevel) << want[i].name;
  }
}

// Each segment is 1800 units high and holds ten levels, so map3 stands at 2 * 1800 = 3600 and
// begins with level 21.
const std::vector<Segment> kFresh = {{"map1", 0, 1}, {"map2", 1800, 11}, {"map3", 3600, 21}, {"map4", 5400, 31}};

}  // namespace

TEST_F(MapTest, freshStoreShowsLevelsOneToFortyWithTheDialogForLevelOne) {
  auto r = run("scene 1\nframes 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value& d = r.last();
  EXPECT_EQ(d["scene"].i(), 1);
  const Value& map = d["map"];
  EXPECT_EQ(map["indexMap"].i(), 0);
  EXPECT_EQ(map["contentY"].d(), 0);
  expectSegments(d, kFresh);
  EXPECT_EQ(map["lastLockLevel"].i(), 1);
  EXPECT_FALSE(map["UNLOCK_NEW_LV"].b);
  EXPECT_TRUE(map["scrollEnabled"].b);
  // Four segments of ten nodes.
  ASSERT_EQ(map["nodes"].size(), 40u);
  for (int level = 1; level <= 40; ++level) {
    const Value* n = node(d, level);
    ASSERT_NE(n, nullptr) << level;
    EXPECT_EQ((*n)["on"].b, level == 1) << level;
    EXPECT_EQ((*n)["starsShown"].i(), 0) << level;
  }
  // Level 1 is node 0 of the segment at height 0; node indexes count from 0 while levels count
  // from 1.
  expectAvatarAt(d, avatarOver(0, 0));
  const Value* dialog = panel(d, "ConfirmLevel");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ((*dialog)["texts"]["textLv"].s, "LEVEL 1");
  EXPECT_FALSE((*dialog)["texts"]["textHint"].s.empty());
  for (const Value& lit : (*dialog)["stars"].a) EXPECT_FALSE(lit.b);
  EXPECT_FALSE(played(d, "audioStar"));
}

TEST_F(MapTest, topCoinShowsTheStoredWallet) {
  // An empty string stands for no store line at all, and the wallet then shows the 10 coins a new
  // game begins with.
  for (auto [stored, shown] : {std::pair<std::string, std::string>{"", "10"}, {"37", "37"}}) {
    bh::sim::SimOptions options;
    options.assets = testsim::testAssets();
    bh::sim::Simulator sim(options);
    prepare(sim);
    std::string script = stored.empty() ? "" : store(bh::GameController::KEY_COIN, stored);
    auto r = run(sim, script + "scene 1\nframes 1\n");
    ASSERT_TRUE(r.ok) << r.errors;
    bh::GameObject* coin = sim.engine().find("topCoin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getComponent<bh::UiText>()->text, shown);
  }
}

TEST_F(MapTest, draggingBelowLevelOneSnapsBackToTheBottom) {
  // The second scroll tells a snap from a clamp on show: had the overshoot been kept, 300 - 10
  // would leave the map at 290, not -10.
  auto r = run("scene 1\nframes 1\nscroll 300\ndump\nscroll -10\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(r.dumps[0]["map"]["contentY"].d(), 0);
  // The top segment stands above the upper limit, but there is nothing below level 1.
  EXPECT_NEAR(r.dumps[1]["map"]["contentY"].d(), -10, 1e-4);
  expectSegments(r.dumps[1], kFresh);
}

TEST_F(MapTest, segmentsRecycleUpAndDownInTheirFixedOrder) {
  // contentY runs through -2399, -2401, -4300, -3300, -2300, -1300 and 0. A segment goes up once y
  // + contentY is below -2400, and the top one comes down once its sum is above 5200.
  auto r = run(
      "scene 1\nframes 1\n"
      "scroll -2399\ndump\n"
      "scroll -2\ndump\n"
      "scroll -1899\ndump\n"
      "scroll 1000\ndump\n"
      "scroll 1000\ndump\n"
      "scroll 1000\ndump\n"
      "scroll 1300\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const std::vector<Segment> oneUp = {{"map1", 7200, 41}, {"map2", 1800, 11}, {"map3", 3600, 21}, {"map4", 5400, 31}};
  expectSegments(r.dumps[0], kFresh);
  // map1 falls below -2400 and goes above map4, forty levels higher.
  expectSegments(r.dumps[1], oneUp);
  // indexMap names the lowest segment, counted from 0. With map1 on top, map2 is lowest, hence 1.
  EXPECT_EQ(r.dumps[1]["map"]["indexMap"].i(), 1);
  // At -4300 map2 is at 1800 - 4300 = -2500, past the limit. It lands 1800 above map1, at 9000,
  // and its first level goes from 11 to 51.
  expectSegments(r.dumps[2], {{"map1", 7200, 41}, {"map2", 9000, 51}, {"map3", 3600, 21}, {"map4", 5400, 31}});
  EXPECT_EQ(r.dumps[2]["map"]["indexMap"].i(), 2);
  // Back down: the top segment above 5200 goes below the bottom one, forty levels lower.
  expectSegments(r.dumps[3], oneUp);
  EXPECT_EQ(r.dumps[3]["map"]["indexMap"].i(), 1);
  // Going up, map1 moved at -2400, yet at -2300 it has not come back: 7200 - 2300 = 4900 is under
  // 5200. It returns below 2000 units of scroll, and this gap keeps a small drag from moving a
  // segment to and fro.
  expectSegments(r.dumps[4], oneUp);
  expectSegments(r.dumps[5], kFresh);
  EXPECT_EQ(r.dumps[5]["map"]["indexMap"].i(), 0);
  // -1300 + 1300 brings the path back exactly to its start.
  EXPECT_EQ(r.dumps[6]["map"]["contentY"].d(), 0);
  expectSegments(r.dumps[6], kFresh);
}

TEST_F(MapTest, oneLongDragMovesSeveralSegmentsInTheFixedOrder) {
  // The same -4300 as in the test above, reached in a single step: both map1 and map2 are past the
  // limit at once, while map3, at 3600 - 4300 = -700, stays.
  auto r = run("scene 1\nframes 1\nscroll -4300\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  // map2 is tested after map1 has moved, so it goes above map1's new place.
  expectSegments(r.last(), {{"map1", 7200, 41}, {"map2", 9000, 51}, {"map3", 3600, 21}, {"map4", 5400, 31}});
  EXPECT_EQ(r.last()["map"]["indexMap"].i(), 2);
  // Level 51 is the first node of the moved map2. It must be renumbered and locked, as nothing
  // beyond level 1 is open.
  const Value* n = node(r.last(), 51);
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE((*n)["on"].b);
}

TEST_F(MapTest, storedArrangementIsRestored) {
  struct Case {
    const char* index;
    std::vector<Segment> segments;
  };
  // The stored height and level belong to the segment the index names, and the others follow
  // upwards around the ring. With index 2, map3 takes -200 and level 81, map4 1600 and 91, map1
  // 3400 and 101, map2 5200 and 111.
  const Case cases[] = {
      {"2", {{"map1", 3400, 101}, {"map2", 5200, 111}, {"map3", -200, 81}, {"map4", 1600, 91}}},
      {"3", {{"map1", 1600, 91}, {"map2", 3400, 101}, {"map3", 5200, 111}, {"map4", -200, 81}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    auto r = run(store(MapController::KEY_MAP_START_INDEX, c.index) + store(MapController::KEY_MAP1_START_LV, "81") +
                 store(MapController::KEY_MAP1_ARCHO, "-200.0") +
                 store(MapController::KEY_MAP_CONTENT_ARCHO, "-150.0") + "scene 1\nframes 1\ndump\n");
    ASSERT_TRUE(r.ok) << r.errors;
    const Value& d = r.last();
    EXPECT_EQ(d["map"]["indexMap"].i(), std::stoi(c.index));
    // At -150 the top segment is at 5200 - 150 = 5050, under the limit of 5200, so nothing moves
    // on entry and the restored arrangement can be compared as it is.
    EXPECT_NEAR(d["map"]["contentY"].d(), -150, 1e-4);
    expectSegments(d, c.segments);
    // Level 1, the newest, is not among the levels shown: its dialog opens all the same.
    const Value* dialog = panel(d, "ConfirmLevel");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ((*dialog)["texts"]["textLv"].s, "LEVEL 1");
    expectAvatarAt(d, {-4000, 0});
  }
}

TEST_F(MapTest, anIndexOutsideTheRingLeavesTheSegmentsAsBuilt) {
  // The ring has the indexes 0 to 3. With 7 no segment is lowest, so the stored level 81 is given
  // to none of them.
  auto r = run(store(MapController::KEY_MAP_START_INDEX, "7") + store(MapController::KEY_MAP1_START_LV, "81") +
               "scene 1\nframes 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  // The index is kept as read, not brought back into range.
  EXPECT_EQ(r.last()["map"]["indexMap"].i(), 7);
  for (const Value& s : r.last()["map"]["segments"].a) EXPECT_EQ(s["startLevel"].i(), 1) << s["name"].s;
}

TEST_F(MapTest, aPendingUnlockOutsideTheShownLevelsIsDropped) {
  // Must be set before run, which copies it into the new simulator's progress through prepare.
  unlockNewLevel = true;
  // Level 81 lies beyond the 40 shown. The wait of eight seconds lets an unlock that was merely
  // delayed, or a dialog opened late, show up in the second dump.
  auto r = run(lastLock(81) + "scene 1\nframes 1\ndump\nwait 8\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  for (const Value& d : r.dumps) {
    EXPECT_FALSE(d["map"]["UNLOCK_NEW_LV"].b);
    EXPECT_TRUE(d["map"]["scrollEnabled"].b);
    EXPECT_EQ(panel(d, "ConfirmLevel"), nullptr);
    expectAvatarAt(d, {0, 0});
  }
}

TEST_F(MapTest, nodesShowTheirLockAndStarsButTheNewestShowsNone) {
  auto r = run(lastLock(3) + stars(1, 2) + stars(2, 3) + stars(3, 1) + "scene 1\nframes 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  struct Want {
    int level;
    bool on;
    int stars, shown;
  };
  // Level 3 is the newest: its stored star is read but not shown, hence 1 and 0. Level 4 is locked
  // and has none.
  for (Want w : {Want{1, true, 2, 2}, Want{2, true, 3, 3}, Want{3, true, 1, 0}, Want{4, false, 0, 0}}) {
    const Value* n = node(r.last(), w.level);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ((*n)["on"].b, w.on) << w.level;
    EXPECT_EQ((*n)["stars"].i(), w.stars) << w.level;
    EXPECT_EQ((*n)["starsShown"].i(), w.shown) << w.level;
  }
  // Stars already earned show lit at once, without their lighting sound.
  EXPECT_FALSE(played(r.last(), "audioStar"));
  expectAvatarAt(r.last(), avatarOver(2, 0));
}

TEST_F(MapTest, onlyUnlockedNodesOpenTheDialog) {
  // Entry opens the dialog for level 3, the newest, so a refused tap on level 4 is seen by the
  // title staying at "LEVEL 3" and by the missing click.
  auto r = run(lastLock(3) + stars(2, 2) +
               "scene 1\nframes 1\ndump\n"
               "tap Challenger4\ndump\n"
               "tap Challenger2\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ((*panel(r.dumps[0], "ConfirmLevel"))["texts"]["textLv"].s, "LEVEL 3");
  EXPECT_EQ((*panel(r.dumps[1], "ConfirmLevel"))["texts"]["textLv"].s, "LEVEL 3");
  EXPECT_FALSE(played(r.dumps[1], "audioClick"));
  const Value& opened = *panel(r.dumps[2], "ConfirmLevel");
  EXPECT_EQ(opened["texts"]["textLv"].s, "LEVEL 2");
  EXPECT_TRUE(opened["stars"][0].b);
  EXPECT_TRUE(opened["stars"][1].b);
  EXPECT_FALSE(opened["stars"][2].b);
  EXPECT_TRUE(played(r.dumps[2], "audioClick"));
}

TEST_F(MapTest, renumberedNodesAreTappedByTheirNewLevel) {
  // Level 45 is not on the map at first. Scrolling to -2401 sends map1 to the top as levels 41 to
  // 50, at height 7200, and makes 45 its node 4. The tap finds the node by its new name.
  auto r = run(lastLock(45) + "scene 1\nframes 1\nscroll -2401\ndump\ntap Challenger45\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value* n = node(r.dumps[0], 45);
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE((*n)["on"].b);
  // Renumbering brought the newest level into view: the avatar went to it.
  expectAvatarAt(r.dumps[0], avatarOver(4, 7200));
  EXPECT_EQ((*panel(r.dumps[1], "ConfirmLevel"))["texts"]["textLv"].s, "LEVEL 45");
}

TEST_F(MapTest, scrollNeedsTheMapAndADistance) {
  // The script itself must fail here, with a message that mentions the map, instead of passing
  // over a scroll that has nothing to move.
  auto off = run("level 1\nscroll -100\n");
  EXPECT_FALSE(off.ok);
  EXPECT_NE(off.errors.find("map"), std::string::npos) << off.errors;
  // The distance has to be a number, so a word is refused even with the map open.
  auto bad = run("scene 1\nscroll up\n");
  EXPECT_FALSE(bad.ok);
  auto outside = run("level 1\nframes 1\ndump\n");
  ASSERT_TRUE(outside.ok) << outside.errors;
  EXPECT_EQ(outside.last()["map"].type, Value::Type::Null);
}

// The map's buttons and wallet sit where the path never takes a node, so at any scroll
// position of the path no node or star of it lies under them, on any window shape.
TEST_F(MapTest, theButtonsAndTheWalletNeverCoverANode) {
  const char* hud[] = {"CoinPill", "tapRate", "tapGotoCenter", "tapSound"};
  struct Shape {
    int width, height;
  } shapes[] = {{540, 960}, {1080, 1920}, {390, 844}, {1280, 720}};
  for (Shape shape : shapes) {
    bh::sim::SimOptions options;
    options.assets = testsim::testAssets();
    options.width = shape.width;
    options.height = shape.height;
    bh::sim::Simulator sim(options);
    // The dialog is cancelled and given time to close before any drag.
    std::string script = lastLock(40) + "scene 1\nwait 1\ntap tapCancel\nwait 1\n";
    for (int level = 1; level < 40; ++level) script += stars(level, 3);
    ASSERT_TRUE(run(sim, script).ok);
    bh::Engine& e = sim.engine();
    std::vector<std::pair<std::string, bh::Rect>> covers;
    for (const char* name : hud)
      if (bh::GameObject* o = e.find(name)) covers.push_back({name, o->getComponent<bh::UiImage>()->placement().rect});
    // A name the scene lacks is passed over above, so without this lower limit a map with no
    // buttons would pass.
    ASSERT_GE(covers.size(), 3u);
    // A step that is no whole share of the nodes' spacing brings every node past every band.
    for (int step = 0; step < 50; ++step) {
      // Each step looks at the nodes as they stand after the last drag, since a segment that moved
      // has new levels and new places.
      for (bh::Challenger* node : e.findObjectsOfType<bh::Challenger>()) {
        std::vector<bh::Rect> parts{node->gameObject()->getComponent<bh::UiImage>()->placement().rect};
        // Stars count as part of their node, but just the ones active in the scene: a hidden star
        // covers nothing.
        for (const bh::Ref<bh::StarChallenge>& star : node->starList)
          if (star && star->gameObject()->activeInHierarchy())
            parts.push_back(star->gameObject()->getComponent<bh::UiImage>()->placement().rect);
        for (const bh::Rect& part : parts)
          for (const auto& [name, cover] : covers)
            EXPECT_FALSE(part.overlaps(cover)) << name << " covers node " << node->level << " on " << shape.width
                                               << "x" << shape.height << " after " << step << " drags";
      }
      // One position with an overlap is enough; the later steps would repeat the same failure many
      // times over.
      if (HasFailure()) return;
      // Fifty steps check the path from 0 down to -3773, which goes past -2400, so a segment
      // moving to the top is covered as well.
      ASSERT_TRUE(run(sim, "scroll -77\n").ok);
    }
  }
}
