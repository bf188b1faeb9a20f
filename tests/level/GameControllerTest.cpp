#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "board/StaticSpriteGame.h"
#include "helpers/SimRun.h"
#include "level/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiText.h"

using testjson::Value;

namespace {

bool played(const Value& dump, const std::string& source) {
  for (const Value& s : dump["sounds"].a)
    if (s.s == source) return true;
  return false;
}

struct LevelFixture : ::testing::Test {
  bh::sim::Simulator sim{[] {
    bh::sim::SimOptions o;
    o.assets = testsim::testAssets();
    return o;
  }()};
  testsim::Run run(const std::string& script) { return testsim::run(sim, script); }
  bh::GameController& gc() { return *bh::GameController::Instance; }
};

}  // namespace

TEST_F(LevelFixture, emptyStoreStartsWithTenCoinsAndOneOfEachSpecialBall) {
  auto r = run("level 2\nframes 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value& d = r.last();
  EXPECT_EQ(d["sumCoin"].i(), 10);
  EXPECT_EQ(d["fireBall_Quantity"].i(), 1);
  EXPECT_EQ(d["lightningBall_Quantity"].i(), 1);
  EXPECT_EQ(d["bombBall_Quantity"].i(), 1);
  EXPECT_EQ(d["store"]["COIN_N"].i(), 10) << "loading writes the wallet back at once";
  EXPECT_FALSE(d["store"].has("FIREBALL_COUNT")) << "only the wallet is written on load";
  EXPECT_EQ(d["score"].i(), 0);
  EXPECT_EQ(d["bonusCoin"].i(), 1);
  EXPECT_TRUE(played(d, "audioBackground"));
}

TEST_F(LevelFixture, storedWalletAndCountsAreLoaded) {
  auto r = run("store COIN_N 55\nstore FIREBALL_COUNT 4\nstore THUNDERBALL_COUNT 0\n"
               "store BOMBBALL_COUNT 7\nlevel 2\nframes 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const Value& d = r.last();
  EXPECT_EQ(d["sumCoin"].i(), 55);
  EXPECT_EQ(d["fireBall_Quantity"].i(), 4);
  EXPECT_EQ(d["lightningBall_Quantity"].i(), 0);
  EXPECT_EQ(d["bombBall_Quantity"].i(), 7);
}

TEST_F(LevelFixture, walletAndCountsAreSavedTogether) {
  ASSERT_TRUE(run("level 2\nuntil ready\n").ok);
  gc().fireBall_Quantity = 3;
  gc().lightningBall_Quantity = 2;
  gc().bombBall_Quantity = 0;
  gc().updateCoin(5);
  EXPECT_EQ(gc().sumCoin, 15);
  EXPECT_EQ(sim.engine().store().getInt(bh::GameController::KEY_COIN, 0), 15);
  EXPECT_EQ(sim.engine().store().getInt(bh::GameController::KEY_COUNT_FIRE_BALL, -1), -1);
  gc().saveGame();
  bh::Store& store = sim.engine().store();
  EXPECT_EQ(store.getInt(bh::GameController::KEY_COUNT_FIRE_BALL, -1), 3);
  EXPECT_EQ(store.getInt(bh::GameController::KEY_COUNT_THUNDER_BALL, -1), 2);
  EXPECT_EQ(store.getInt(bh::GameController::KEY_COUNT_BOMB_BALL, -1), 0);
}

TEST_F(LevelFixture, soundSwitchesAreSavedAsOneOrZero) {
  ASSERT_TRUE(run("level 2\nframes 1\n").ok);
  bh::SoundManager::Instance->isBackGroundSoundEnable = false;
  gc().saveSettingSound();
  EXPECT_EQ(sim.engine().store().getInt(bh::GameController::KEY_SAVE_MUSIC, -1), 0);
  EXPECT_EQ(sim.engine().store().getInt(bh::GameController::KEY_SAVE_EFFECT, -1), 1);
  bh::SoundManager::Instance->isBackGroundSoundEnable = true;
}

TEST_F(LevelFixture, gameOverStopsTheMusicAndPlaysItsSound) {
  ASSERT_TRUE(run("level 2\nuntil ready\ndump\n").ok);
  gc().gameOver();
  EXPECT_EQ(gc().currentGameState, bh::GAME_OVER);
  EXPECT_FALSE(bh::SoundManager::Instance->audioBackground->isPlaying());
  auto r = run("wait 3\ndump\n");
  EXPECT_TRUE(played(r.last(), "audioGameOver"));
  EXPECT_EQ(r.last()["currentGameState"].i(), bh::GAME_OVER);
}

TEST_F(LevelFixture, winViewOnlyInTheWinState) {
  ASSERT_TRUE(run("level 2\nuntil ready\ndump\n").ok);
  gc().showWinView();
  EXPECT_FALSE(played(run("dump\n").last(), "audioWin"));
  gc().win();
  EXPECT_EQ(gc().currentGameState, bh::GAME_WIN);
  gc().showWinView();
  EXPECT_TRUE(played(run("dump\n").last(), "audioWin"));
}

TEST_F(LevelFixture, backgroundWrapsWithTheLevelNumber) {
  for (int level : {1, 2, 3, 150}) {
    ASSERT_TRUE(run("level " + std::to_string(level) + "\nframes 1\n").ok);
    const auto& list = bh::StaticSpriteGame::Instance->bgListSp;
    ASSERT_FALSE(list.empty());
    auto* r = gc().BgSp->getComponent<bh::SpriteRenderer>();
    EXPECT_EQ(r->sprite.texture, list[static_cast<size_t>(level) % list.size()].texture) << level;
  }
}

TEST_F(LevelFixture, lastTargetFreedWins) {
  ASSERT_TRUE(run("level 2\nuntil ready\n").ok);
  EXPECT_EQ(gc().targetMission, 2);
  gc().updateTargetCount(1);
  EXPECT_EQ(gc().currentGameState, bh::GAME_PLAYING);
  gc().updateTargetCount(1);
  EXPECT_EQ(gc().currentGameState, bh::GAME_WIN);
  EXPECT_EQ(gc().txtTargetCount->text, "2/2");
}
