/*
 * Loses level 71 with one shot, then checks the game over panel's entrance and where its two
 * buttons lead.
 */
#include <gtest/gtest.h>

#include "panels/GameOver.h"
#include "panels/PanelRun.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"

using namespace testpanels;

namespace {

struct GameOverFixture : PanelRun {
  bh::GameOver& view() { return *gc().gameOverPanel->getComponent<bh::GameOver>(); }
  void lose() {
    run(kLoseShot + "until idle\n");
    // Stepping by single frames stops at the first one with the panel active, so the entrance has
    // barely begun when a test takes over.
    ASSERT_TRUE(stepUntil([&] { return gc().gameOverPanel->activeSelf(); }, 5));
  }
};

}  // namespace

TEST_F(GameOverFixture, fadesInAndDropsTheCardToRest) {
  lose();
  Value d = dump();
  ASSERT_EQ(d["panels"].size(), 1u);
  EXPECT_EQ(d["panels"][0]["name"].s, "GameOver");
  auto* backdrop = gc().gameOverPanel->getComponent<bh::UiImage>();
  EXPECT_LT(backdrop->color.a, 0.5f);
  // The card starts 1500 above its rest position, and 0.6 seconds later must be exactly at it.
  EXPECT_EQ(view().imgDragon->anchoredPosition().y, 1500);
  run("wait 0.6\n");
  EXPECT_EQ(backdrop->color.a, 1);
  EXPECT_EQ(view().imgDragon->anchoredPosition(), bh::Vec2(0, 0)) << "it stops at 0";
}

TEST_F(GameOverFixture, replayRestartsTheSameLevel) {
  lose();
  Value d = run("wait 0.6\ntap tapReplay\nframes 1\ndump\n").last();
  EXPECT_TRUE(played(d, "audioClick"));
  EXPECT_EQ(engine().sceneIndex(), 2);
  EXPECT_EQ(d["level"].i(), 71);
  EXPECT_EQ(d["currentGameState"].i(), bh::GAME_GETSTART);
  EXPECT_EQ(d["panels"].size(), 0u);
}

TEST_F(GameOverFixture, homeLeadsToTheMapWithoutAnUnlock) {
  lose();
  // Raised by hand first, so finding it false afterwards proves that home cleared it.
  bh::MapController::UNLOCK_NEW_LV() = true;
  Value d = run("wait 0.6\ntap tapHome\ndump\n").last();
  EXPECT_TRUE(played(d, "audioClick"));
  EXPECT_EQ(engine().sceneIndex(), 1);
  EXPECT_FALSE(bh::MapController::UNLOCK_NEW_LV());
}
