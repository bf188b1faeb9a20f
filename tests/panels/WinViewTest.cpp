#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "audio/SoundManager.h"
#include "panels/Chest.h"
#include "panels/PanelRun.h"
#include "panels/WinView.h"
#include "platform/core/Random.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiParticles.h"
#include "platform/ui/UiText.h"

using namespace testpanels;

namespace {

const std::string kStarKey70 = bh::GameController::KEY_STAR_LEVEL + "70";

struct WinFixture : PanelRun {
  explicit WinFixture(uint32_t seed = 1) : PanelRun(seed) {}
  bh::WinView& win() { return *gc().winPanel->getComponent<bh::WinView>(); }
  // A null panel counts as closed, so stepUntil can poll this without a check of its own.
  bool winOpen() { return gc().winPanel && gc().winPanel->activeSelf(); }
  std::string bonusShown() { return win().coinBonusTxt->text; }

  /// Wins level 70 with the given stars (1 from the shot itself, more from added points)
  /// and waits for the panel.
  void winWith(int stars) {
    playLevel(70);
    // The list counts from 0, so three stars use entry 2. The points go in before the winning
    // shot, so the score has reached the target when the level ends.
    if (stars >= 2) gc().updateScore(gc().scoreTargetList[stars - 1]);
    run("shoot -3.43 8.24\n");
    ASSERT_TRUE(stepUntil([&] { return winOpen(); })) << "the win panel opens";
  }
  /// Waits until the stars are lit and the bonus is paid.
  void finishShow() {
    // The payout sets bonusCoin to 0 and comes after the stars are saved, so this one value marks
    // the end of the whole show.
    ASSERT_TRUE(stepUntil([&] { return gc().bonusCoin == 0; }, 10)) << "the bonus is paid";
  }
};

}  // namespace

TEST_F(WinFixture, firstWinSavesOneStarAndUnlocksTheNextLevel) {
  bh::MapController::lastLockLevel() = 70;
  winWith(1);
  Value d = dump();
  const Value* p = panel(d, "WinView");
  ASSERT_TRUE(p);
  EXPECT_EQ((*p)["texts"]["lvTxt"].s, "LEVEL 70");
  EXPECT_EQ(stored(kStarKey70), -1) << "nothing is saved before the panel has dropped in";
  finishShow();
  EXPECT_EQ(stored(kStarKey70), 1);
  EXPECT_EQ(stored(bh::GameController::KEY_LASTLOCK_LEVEL), 71);
  EXPECT_EQ(bh::MapController::lastLockLevel(), 71);
  EXPECT_TRUE(bh::MapController::UNLOCK_NEW_LV());
  d = dump();
  p = panel(d, "WinView");
  ASSERT_TRUE(p);
  EXPECT_EQ((*p)["stars"][0].b, true);
  EXPECT_EQ((*p)["stars"][1].b, false);
  EXPECT_EQ((*p)["stars"][2].b, false);
  EXPECT_FALSE(d["chest"]["active"].b) << "one star never shows the chest";
}

// The record only rises, and only a win of the newest level unlocks (the chest, too, is
// only for a first win).
TEST_F(WinFixture, replaysRaiseOnlyTheRecordAndNeverUnlockAgain) {
  bh::MapController::lastLockLevel() = 71;
  engine().store().setInt(kStarKey70, 2);
  bh::MapController::UNLOCK_NEW_LV() = true;
  winWith(1);
  finishShow();
  EXPECT_EQ(stored(kStarKey70), 2) << "a worse result keeps the record";
  EXPECT_EQ(stored(bh::GameController::KEY_LASTLOCK_LEVEL), -1);
  EXPECT_EQ(bh::MapController::lastLockLevel(), 71);
  EXPECT_FALSE(bh::MapController::UNLOCK_NEW_LV());

  winWith(3);
  EXPECT_FALSE(dump()["chest"]["active"].b);
  finishShow();
  EXPECT_EQ(stored(kStarKey70), 3);
  EXPECT_EQ(bh::MapController::lastLockLevel(), 71);
  EXPECT_FALSE(dump()["chest"]["active"].b) << "a three-star replay never shows the chest";
}

// The stars light one a second, then the bonus counts up at two a second and is paid.
TEST_F(WinFixture, bonusCountsUpAfterTheStarsAndIsPaidOnce) {
  struct Case {
    int bonus;
    std::vector<std::string> texts;
  };
  for (const Case& c : {Case{1, {"+0", "+1"}}, Case{3, {"+0", "+1", "+2", "+3"}}}) {
    SCOPED_TRACE(c.bonus);
    playLevel(70);
    int wallet = gc().sumCoin;
    gc().bonusCoin = c.bonus;
    run("shoot -3.43 8.24\n");
    ASSERT_TRUE(stepUntil([&] { return winOpen(); }));
    // Allows 2.5 s for the stars and half a second for each coin, so 4 s for a bonus of 3.
    // textsOver() drops repeats, which leaves one entry for each number shown.
    auto seen = textsOver([&] { return bonusShown(); }, 2.5 + 0.5 * c.bonus);
    ASSERT_EQ(seen.size(), c.texts.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].second, c.texts[i]);
    // Starts at 2 because the gap between "+0" and "+1" also contains the star show. From "+1" on,
    // each number must follow the last by half a second; a bonus of 1 has no such gap to measure.
    for (size_t i = 2; i < seen.size(); ++i) EXPECT_NEAR(seen[i].first - seen[i - 1].first, 0.5, 0.02);
    EXPECT_EQ(gc().sumCoin, wallet + c.bonus);
    EXPECT_EQ(stored(bh::GameController::KEY_COIN), wallet + c.bonus);
    run("tap tapNext\n");
    EXPECT_EQ(stored(bh::GameController::KEY_COIN), wallet + c.bonus) << "next after the payout pays nothing more";
    EXPECT_EQ(engine().sceneIndex(), 1) << "next leads to the map";
  }
}

TEST_F(WinFixture, nextDuringTheCountUpPaysTheWholeBonusOnce) {
  playLevel(70);
  int wallet = gc().sumCoin;
  gc().bonusCoin = 3;
  run("shoot -3.43 8.24\n");
  // Stops in the middle of the count, with 1 of 3 coins shown and the wallet not yet changed.
  ASSERT_TRUE(stepUntil([&] { return winOpen() && bonusShown() == "+1"; }));
  EXPECT_EQ(gc().sumCoin, wallet);
  // tapNext() is called directly and the controller kept by pointer, so the payout can be read at
  // once, before a frame runs and the map takes over.
  bh::GameController* controller = &gc();
  controller->winPanel->getComponent<bh::WinView>()->tapNext();
  EXPECT_EQ(controller->sumCoin, wallet + 3);
  EXPECT_EQ(controller->bonusCoin, 0);
  Value d = run("frames 1\ndump\n").last();
  EXPECT_TRUE(played(d, "audioClick"));
  EXPECT_EQ(engine().sceneIndex(), 1);
  EXPECT_EQ(stored(bh::GameController::KEY_COIN), wallet + 3);
}

// NEXT takes taps from the panel's first frame; a tap before the stars are shown must not
// lose the win.
TEST_F(WinFixture, nextBeforeTheStarsShowSavesTheStarsAndTheUnlockOnce) {
  bh::MapController::lastLockLevel() = 70;
  winWith(2);
  ASSERT_EQ(stored(kStarKey70), -1);
  run("tap tapNext\n");
  EXPECT_EQ(stored(kStarKey70), 2);
  EXPECT_EQ(stored(bh::GameController::KEY_LASTLOCK_LEVEL), 71);
  EXPECT_EQ(bh::MapController::lastLockLevel(), 71);
  EXPECT_TRUE(bh::MapController::UNLOCK_NEW_LV()) << "the map plays the unlock";
  run("frames 1\n");
  EXPECT_EQ(engine().sceneIndex(), 1);
}

TEST_F(WinFixture, onlyThreeStarsEndWithFireworks) {
  for (int stars : {2, 3}) {
    SCOPED_TRACE(stars);
    bh::MapController::lastLockLevel() = 1;  // a replay: no chest in the way
    winWith(stars);
    run("dump\n");
    finishShow();
    Value d = run("frames 1\ndump\n").last();
    EXPECT_EQ(win().fireWork->isPlaying(), stars == 3);
    EXPECT_EQ(played(d, "audioFireWork"), stars == 3);
  }
}

namespace {

// With seed 3 the chest's one-in-three draw comes out 2 on level 70's three-star win, and
// the chest, opened as below, gives a fire ball; with seed 1 the draw misses.
struct ChestFixture : WinFixture {
  ChestFixture() : WinFixture(3) {}
  bh::Chest& chest() { return *win().chest; }
};
struct MissedDrawFixture : WinFixture {
  MissedDrawFixture() : WinFixture(1) {}
};

// A seed whose first draw from [lo, hi) is the value.
uint32_t seedDrawing(int lo, int hi, int value) {
  for (uint32_t s = 1;; ++s)
    if (bh::Random(s).range(lo, hi) == value) return s;
}

}  // namespace

TEST_F(ChestFixture, aFirstThreeStarWinOpensTheChestWhoseBallIsSavedBeforeTheStars) {
  bh::MapController::lastLockLevel() = 70;
  winWith(3);
  run("wait 0.6\n");
  Value d = dump();
  EXPECT_TRUE(d["chest"]["active"].b);
  EXPECT_FALSE(d["chest"]["tickShown"].b);
  EXPECT_FALSE(win().viewMainUI->activeSelf()) << "the chest comes first";
  int fireBalls = gc().fireBall_Quantity;

  d = run("tap openChest\ndump\n").last();
  EXPECT_EQ(d["chest"]["typeReward"].i(), bh::SPECIAL_FIRE);
  EXPECT_TRUE(played(d, "audioSpecialFire"));
  d = run("tap openChest\ndump\n").last();
  EXPECT_FALSE(played(d, "audioSpecialFire")) << "an open chest opens no more";
  d = run("wait 1.6\ndump\n").last();
  EXPECT_TRUE(d["chest"]["tickShown"].b);
  EXPECT_TRUE(played(d, "audioClapHand"));

  d = run("tap tapTickChest\ndump\n").last();
  EXPECT_FALSE(d["chest"]["active"].b);
  EXPECT_EQ(d["fireBall_Quantity"].i(), fireBalls + 1);
  EXPECT_EQ(stored(bh::GameController::KEY_COUNT_FIRE_BALL), fireBalls + 1);
  EXPECT_EQ(stored(kStarKey70), -1) << "the stars are saved after the reward";
  EXPECT_TRUE(win().viewMainUI->activeSelf());
  finishShow();
  EXPECT_EQ(stored(kStarKey70), 3);
}

// A double tap on the tick must not land on NEXT, which shows where the chest was.
TEST_F(ChestFixture, theChestsTickLiesClearOfNext) {
  bh::MapController::lastLockLevel() = 70;
  winWith(3);
  run("wait 0.6\ntap openChest\nwait 1.6\n");
  ASSERT_TRUE(dump()["chest"]["tickShown"].b);
  bh::Rect tick = engine().find("tapTickChest")->getComponent<bh::UiElement>()->placement().rect;
  run("tap tapTickChest\nframes 1\n");
  bh::Rect next = engine().find("tapNext")->getComponent<bh::UiElement>()->placement().rect;
  EXPECT_FALSE(tick.overlaps(next)) << "tick y " << tick.min.y << ".." << tick.max.y << ", NEXT y " << next.min.y
                                    << ".." << next.max.y;
}

namespace {

// Each case in a fresh game from seed 3, whose draw would offer the chest.
struct NoChestCase {
  const char* what;
  int stars;
  int lastLock;
};
void PrintTo(const NoChestCase& c, std::ostream* os) { *os << c.what; }
class NoChest : public ChestFixture, public ::testing::WithParamInterface<NoChestCase> {};

TEST_P(NoChest, isOfferedForAReplayOrFewerStars) {
  bh::MapController::lastLockLevel() = GetParam().lastLock;
  winWith(GetParam().stars);
  run("wait 0.6\n");
  EXPECT_FALSE(dump()["chest"]["active"].b);
  EXPECT_TRUE(win().viewMainUI->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Chest, NoChest,
                         ::testing::Values(NoChestCase{"threeStarReplay", 3, 71}, NoChestCase{"twoStarFirstWin", 2, 70}),
                         [](const ::testing::TestParamInfo<NoChestCase>& info) { return std::string(info.param.what); });

// The chest's draw from 0 to 99: up to 60 a bomb, 61 to 80 a fire ball, from 81 a
// lightning ball. The ball won goes to its own count and is saved.
struct DrawCase {
  int draw;
  const char* count;
  std::string key;
};
void PrintTo(const DrawCase& c, std::ostream* os) { *os << "draw " << c.draw; }
class ChestDraw : public ChestFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ChestDraw, givesTheBallOfItsShareAndSavesIt) {
  const DrawCase& c = GetParam();
  bh::MapController::lastLockLevel() = 70;
  winWith(3);
  run("wait 0.6\n");
  Value before = dump();
  ASSERT_TRUE(before["chest"]["active"].b);
  engine().random().seed(seedDrawing(0, 100, c.draw));
  Value d = run("tap openChest\nwait 1.6\ntap tapTickChest\ndump\n").last();
  for (const char* count : {"bombBall_Quantity", "fireBall_Quantity", "lightningBall_Quantity"})
    EXPECT_EQ(d[count].i(), before[count].i() + (std::string(count) == c.count ? 1 : 0)) << count;
  EXPECT_EQ(stored(c.key), before[c.count].i() + 1);
}

INSTANTIATE_TEST_SUITE_P(Chest, ChestDraw,
                         ::testing::Values(DrawCase{60, "bombBall_Quantity", bh::GameController::KEY_COUNT_BOMB_BALL},
                                           DrawCase{61, "fireBall_Quantity", bh::GameController::KEY_COUNT_FIRE_BALL},
                                           DrawCase{80, "fireBall_Quantity", bh::GameController::KEY_COUNT_FIRE_BALL},
                                           DrawCase{81, "lightningBall_Quantity",
                                                    bh::GameController::KEY_COUNT_THUNDER_BALL}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                           return "draw" + std::to_string(info.param.draw);
                         });

}  // namespace

TEST_F(MissedDrawFixture, aThreeStarFirstWinWithoutTheLuckyDrawShowsNoChest) {
  bh::MapController::lastLockLevel() = 70;
  winWith(3);
  run("wait 0.6\n");
  EXPECT_FALSE(dump()["chest"]["active"].b);
}
