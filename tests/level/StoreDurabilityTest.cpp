// Every operation that must store is durable when it returns: a second store opened on
// the same file, as after a restart, reads the new value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "audio/SoundManager.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "map/MapController.h"
#include "panels/Chest.h"
#include "panels/WinView.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// One row of the table. act runs an operation that must store, and afterwards the int under key
// must equal stored, both in the running game's store and in a second one opened on its file.
struct Save {
  const char* name;
  std::function<void(bh::sim::Simulator&)> act;
  // A reference, not a copy, so the string must outlive the table. A key put together inside a row
  // would need a home of its own, as kStarKey70 has at namespace scope.
  const std::string& key;
  int stored;
};

bh::GameController& gc() { return *bh::service<bh::GameController>(); }

// Level 70 won with one star, and the win panel given time to save.
const std::string kWinLevel70 = "level 70\nuntil ready\nshoot -3.43 8.24\nuntil idle\nwait 8\n";
// KEY_STAR_LEVEL is a prefix that the level number completes, so each level has its own key.
const std::string kStarKey70 = bh::GameController::KEY_STAR_LEVEL + "70";

// A failed ASSERT returns from this helper alone: the calling lambda or test goes on, with the
// failure recorded and the script's errors printed.
void run(bh::sim::Simulator& sim, const std::string& script) {
  testsim::Run r = testsim::run(sim, script);
  ASSERT_TRUE(r.ok) << r.errors;
}

}  // namespace

TEST(StoreDurability, eachSaveReachesTheFileBeforeItReturns) {
  const Save saves[] = {
      {"taking a special ball from the bag",
       [](bh::sim::Simulator& sim) { run(sim, "tap Bag\nwait 1\ntap ItemLightningBall\n"); },
       bh::GameController::KEY_COUNT_THUNDER_BALL, 0},
      {"a change of the wallet", [](bh::sim::Simulator&) { gc().updateCoin(5); },
       bh::GameController::KEY_COIN, 15},
      {"the sound switches",
       [](bh::sim::Simulator&) {
         // The switch goes back on right after the save, so memory and store disagree: the 0
         // expected below can come from saveSettingSound's own write, while a save made later
         // would write the switch as on.
         bh::service<bh::SoundManager>()->isBackGroundSoundEnable = false;
         gc().saveSettingSound();
         bh::service<bh::SoundManager>()->isBackGroundSoundEnable = true;
       },
       bh::GameController::KEY_SAVE_MUSIC, 0},
      {"a purchase in the shop", [](bh::sim::Simulator& sim) { run(sim, "tap tapShopBt\nwait 0.4\ntap tapBuy0\n"); },
       bh::GameController::KEY_COUNT_BOMB_BALL, 2},
      {"taking the chest's reward",
       [](bh::sim::Simulator&) {
         // Fixing the reward's kind by hand settles which count must grow. The handler is called
         // directly, with no win played first.
         bh::WinView& win = *gc().winPanel->getComponent<bh::WinView>();
         win.chest->typeReward = bh::SPECIAL_FIRE;
         win.tapTickChest();
       },
       bh::GameController::KEY_COUNT_FIRE_BALL, 2},
      {"a win's stars", [](bh::sim::Simulator& sim) { run(sim, kWinLevel70); }, kStarKey70, 1},
      {"a win's unlock",
       [](bh::sim::Simulator& sim) {
         // The unlock moves when the newest level is won, so it must stand at 70 for this win to
         // make it 71. In the next test it stands at 90 and the same win leaves it alone.
         bh::MapController::lastLockLevel() = 70;
         run(sim, kWinLevel70);
       },
       bh::GameController::KEY_LASTLOCK_LEVEL, 71},
      {"the sound switches on the way home",
       [](bh::sim::Simulator& sim) { run(sim, "tap tapSettingBt\nwait 0.4\ntap tapMusic\ntap tapHome\n"); },
       bh::GameController::KEY_SAVE_MUSIC, 0},
  };
  // The process id keeps test processes running at the same time out of each other's folders.
  fs::path dir = fs::temp_directory_path() / ("bh-durability-" + std::to_string(::getpid()));
  for (const Save& save : saves) {
    SCOPED_TRACE(save.name);
    // Every row begins without a file. Two rows expect 0 under KEY_SAVE_MUSIC, so a file left by
    // the first would let the second pass with nothing saved.
    fs::remove_all(dir);
    bh::sim::SimOptions options;
    options.assets = testsim::testAssets();
    options.store = (dir / "progress.db").string();
    bh::sim::Simulator sim(options);
    run(sim, "level 2\nuntil ready\n");
    save.act(sim);
    // -1 stands for a missing key. The rows that expect 0 need a fallback other than 0 to tell a
    // stored zero from nothing stored.
    ASSERT_EQ(sim.engine().store().getInt(save.key, -1), save.stored) << "the game saved it";
    // The simulator is still alive here, so nothing its shutdown might write can help: the value
    // must have reached the file before act returned.
    auto reopened = bh::openSqliteStore(options.store);
    EXPECT_EQ(reopened->getInt(save.key, -1), save.stored) << "and it is in the file";
  }
  fs::remove_all(dir);
}

// A level started directly skips the title and the map, which read the run-wide state: it
// must come from the store all the same, or a win lowers the unlock and the music the
// player switched off plays.
TEST(StoreDurability, aLevelStartedDirectlyPlaysWithTheStoredProgress) {
  fs::path dir = fs::temp_directory_path() / ("bh-direct-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  bh::sim::SimOptions options;
  options.assets = testsim::testAssets();
  options.store = (dir / "progress.db").string();
  {
    // The block ends the seeding store's life before the simulator opens the same file.
    auto store = bh::openSqliteStore(options.store);
    store->setInt(bh::GameController::KEY_LASTLOCK_LEVEL, 90);
    store->setInt(bh::GameController::KEY_SAVE_MUSIC, 0);
    store->setInt(bh::GameController::KEY_SAVE_EFFECT, 0);
    store->flush();
  }
  bh::sim::Simulator sim(options);
  run(sim, kWinLevel70);
  EXPECT_EQ(gc().currentGameState, bh::GAME_WIN);
  const bh::SoundManager& sound = *bh::service<bh::SoundManager>();
  EXPECT_FALSE(sound.isBackGroundSoundEnable);
  EXPECT_FALSE(sound.isEffectSoundEnable);
  EXPECT_EQ(bh::MapController::lastLockLevel(), 90);
  // Read through a new store, so the file itself is checked and not just the value in memory
  // above.
  EXPECT_EQ(bh::openSqliteStore(options.store)->getInt(bh::GameController::KEY_LASTLOCK_LEVEL, -1), 90)
      << "an old level's win keeps the unlock";
  fs::remove_all(dir);
}
