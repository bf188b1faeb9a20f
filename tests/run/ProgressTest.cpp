/*
 * Checks how a player's run is kept in memory and in the engine's store. The tests build their own
 * engines, get the run with Progress::of, change it through its methods, then compare its fields
 * with what the store holds. Reads pass -1 as the default, so a key that was not written cannot
 * pass for a stored 0.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "run/Progress.h"
#include "run/StoreKeys.h"

namespace {

// Only a win of the newest level unlocks, and the unlock is in the store when it returns.
TEST(Progress, aWinUnlocksTheNextLevelOnlyWhenItWasTheNewest) {
  // Winning past the stored level counts as news too: with 1 stored, a win of 9 unlocks 10, the
  // level after the one won, not 2.
  struct Case {
    int32_t stored;
    int32_t won;
    int32_t unlocked;
    bool news;
  } cases[] = {{5, 5, 6, true}, {5, 3, 5, false}, {1, 9, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    bh::Engine engine = bh::makeEngine();
    // Must come before the first Progress::of on this engine, which is when the stored level is
    // read.
    engine.store().setInt(bh::keys::kLastLockLevel, c.stored);
    bh::Progress& progress = bh::Progress::of(engine);
    EXPECT_EQ(progress.lastLockLevel, c.stored) << "read from the store on first use";
    progress.unlockAfterWin(c.won);
    EXPECT_EQ(progress.lastLockLevel, c.unlocked);
    EXPECT_EQ(progress.unlockNewLevel, c.news);
    EXPECT_EQ(engine.store().getInt(bh::keys::kLastLockLevel, -1), c.news ? c.unlocked : c.stored);
  }
}

TEST(Progress, aLevelsStarsOnlyRise) {
  bh::Engine engine = bh::makeEngine();
  bh::Progress& progress = bh::Progress::of(engine);
  EXPECT_EQ(progress.stars(4), 0);
  // The rounds share one progress, so their order matters: 2 stars set the best, 1 leaves it at 2,
  // 3 raises it.
  for (auto [won, best] : {std::pair{2, 2}, {1, 2}, {3, 3}}) {
    progress.recordStars(4, won);
    EXPECT_EQ(progress.stars(4), best);
    EXPECT_EQ(engine.store().getInt(bh::keys::kStarLevel + "4", -1), best);
  }
}

// Each engine has its own run: a test's new engine starts fresh, whatever the last one did.
TEST(Progress, eachEngineHasItsOwnRun) {
  bh::Engine first = bh::makeEngine();
  bh::Progress& one = bh::Progress::of(first);
  one.currentLevel = bh::LevelStruct(bh::GAME_ROUND, 12);
  one.unlockNewLevel = true;
  one.welcomeShown = true;
  EXPECT_EQ(&bh::Progress::of(first), &one) << "one progress an engine";
  // The first engine is still alive here, so the last check can show that starting a second run
  // leaves level 12 in place.
  bh::Engine second = bh::makeEngine();
  const bh::Progress& two = bh::Progress::of(second);
  EXPECT_EQ(two.currentLevel.level, 1);
  EXPECT_EQ(two.currentLevel.gameMode, bh::GAME_CLASSIC);
  EXPECT_FALSE(two.unlockNewLevel);
  EXPECT_FALSE(two.welcomeShown);
  EXPECT_EQ(one.currentLevel.level, 12);
}

TEST(Progress, theWalletAndSwitchesAreStoredAsTheStoreKeepsThem) {
  bh::Engine engine = bh::makeEngine();
  bh::Progress& progress = bh::Progress::of(engine);
  EXPECT_EQ(progress.coins(), 10) << "a new player's wallet";
  EXPECT_TRUE(progress.musicOn());
  progress.storeWallet(23, {2, 0, 5});
  progress.storeSoundSwitches(false, true);
  const bh::Store& s = engine.store();
  // The keys are spelled out instead of taken from bh::keys, so renaming a stored key fails here.
  EXPECT_EQ(s.getInt("COIN_N", -1), 23);
  EXPECT_EQ(s.getInt("THUNDERBALL_COUNT", -1), 2);
  EXPECT_EQ(s.getInt("FIREBALL_COUNT", -1), 0);
  EXPECT_EQ(s.getInt("BOMBBALL_COUNT", -1), 5);
  EXPECT_EQ(s.getInt("MUSIC", -1), 0);
  EXPECT_EQ(s.getInt("EFFECT", -1), 1);
  EXPECT_FALSE(progress.musicOn());
  EXPECT_EQ(progress.stock().bomb, 5);
}

}  // namespace
