/*
 * Buys special balls in the level's shop and checks that wallet, counts, stored values, sounds,
 * toasts and HUD agree after each tap. A test puts coins in the store, starts level 2 and opens
 * the shop through its button, so the level picks the wallet up as it starts. A purchase is stored
 * at once, while closing takes a short animation before play resumes. The last tests cover the way
 * in through an empty bag icon and what becomes of a toast when the shop closes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/ShopContent.h"
#include "panels/PanelRun.h"
#include "panels/Toast.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace testpanels;

namespace {

// Offers are indexed like the tapBuy buttons: 0 is the bomb and 2 the fire ball.
const int kBombPrice = bh::content::kShopPrices[0];
const int kFirePrice = bh::content::kShopPrices[2];

struct ShopFixture : PanelRun {
  /// Starts level 2 with the wallet and opens the shop from the HUD.
  Value openShop(int wallet) {
    // This has to come before playLevel, as the level takes its coins from the store when it
    // starts.
    engine().store().setInt(bh::GameController::KEY_COIN, wallet);
    playLevel(2);
    return run("tap tapShopBt\nwait 0.4\ndump\n").last();
  }
  bool shopOpen() { return gc().shopView->activeSelf(); }
};

}  // namespace

TEST_F(ShopFixture, opensFromTheHudShowingTheWalletAndCounts) {
  Value d = openShop(12);
  EXPECT_EQ(d["currentGameState"].i(), bh::GAME_SETTING_SHOP);
  const Value* shop = panel(d, "Shopview");
  ASSERT_TRUE(shop);
  EXPECT_EQ((*shop)["texts"]["textSumCoin"].s, "12");
  // No ball counts were stored, so these are the starting stock of one each.
  EXPECT_EQ((*shop)["texts"]["txtSumBomb"].s, "1");
  EXPECT_EQ((*shop)["texts"]["txtSumLightning"].s, "1");
  EXPECT_EQ((*shop)["texts"]["txtSumFire"].s, "1");
  EXPECT_TRUE(played(d, "audioFire")) << "the swoosh";
}

TEST_F(ShopFixture, theExactPriceBuysAndThenTheShopRefuses) {
  // A wallet equal to the price is the edge case: the purchase must go through and leave exactly
  // 0.
  openShop(kBombPrice);
  Value d = run("tap tapBuy0\ndump\n").last();
  EXPECT_EQ(d["sumCoin"].i(), 0);
  EXPECT_EQ(d["bombBall_Quantity"].i(), 2);
  // The store already holds the new values while the shop is still open, so a purchase does not
  // depend on closing it.
  EXPECT_EQ(d["store"]["COIN_N"].i(), 0);
  EXPECT_EQ(d["store"]["BOMBBALL_COUNT"].i(), 2);
  EXPECT_TRUE(played(d, "audioBuyItem"));
  ASSERT_EQ(d["toasts"].size(), 1u);
  EXPECT_EQ(d["toasts"][0]["text"].s, std::to_string(kBombPrice));
  EXPECT_EQ(d["toasts"][0]["color"].s, "#FFFF00");
  EXPECT_EQ((*panel(d, "Shopview"))["texts"]["txtSumBomb"].s, "2");

  // The wait outlasts the first toast, so the one toast left is the refusal. A refused tap changes
  // neither coins nor count.
  d = run("wait 1\ntap tapBuy0\ndump\n").last();
  EXPECT_TRUE(played(d, "audioWarning"));
  EXPECT_FALSE(played(d, "audioBuyItem"));
  EXPECT_EQ(d["sumCoin"].i(), 0);
  EXPECT_EQ(d["bombBall_Quantity"].i(), 2);
  ASSERT_EQ(d["toasts"].size(), 1u) << "the first toast is gone after 0.7 s";
  EXPECT_EQ(d["toasts"][0]["text"].s, "Need More Coins");
  EXPECT_EQ(d["toasts"][0]["color"].s, "#FF0000");
}

// Each offer sells its own ball at the price the game sells it at, and the HUD's coins
// follow the wallet at once.
TEST_F(ShopFixture, eachOfferSellsItsBallAtItsPrice) {
  struct Offer {
    const char* tap;
    int price;
    const char* countKey;
  };
  // The prices are written out instead of taken from the content table, so a changed price or a
  // swapped offer fails here.
  const Offer offers[] = {{"tapBuy0", 6, "bombBall_Quantity"},
                          {"tapBuy1", 5, "lightningBall_Quantity"},
                          {"tapBuy2", 4, "fireBall_Quantity"}};
  for (const Offer& o : offers) {
    SCOPED_TRACE(o.tap);
    // Purchases from the pass before are in the same store, so the counts go back to 1 for the
    // check below to expect 2 for the ball bought and 1 for the others.
    for (const std::string& key : {bh::GameController::KEY_COUNT_BOMB_BALL, bh::GameController::KEY_COUNT_THUNDER_BALL,
                                   bh::GameController::KEY_COUNT_FIRE_BALL})
      engine().store().setInt(key, 1);
    openShop(20);
    Value d = run(std::string("tap ") + o.tap + "\ndump\n").last();
    EXPECT_EQ(d["sumCoin"].i(), 20 - o.price);
    // Two HUD texts show the coins, and both must follow; with the bomb at 6 they read 14.
    EXPECT_EQ(gc().topSumCoin->text, std::to_string(20 - o.price)) << "the HUD's coins";
    EXPECT_EQ(gc().txtCoin->text, std::to_string(20 - o.price));
    for (const char* count : {"bombBall_Quantity", "lightningBall_Quantity", "fireBall_Quantity"})
      EXPECT_EQ(d[count].i(), std::string(count) == o.countKey ? 2 : 1) << count;
    ASSERT_EQ(d["toasts"].size(), 1u);
    EXPECT_EQ(d["toasts"][0]["text"].s, std::to_string(o.price));
  }
}

TEST_F(ShopFixture, eachTapBuysOneBallWhileTheCoinsLast) {
  // At 4 coins a ball the wallet is 13: three purchases leave 1 and raise the count from 1 to 4,
  // and the fourth tap is refused.
  openShop(3 * kFirePrice + 1);
  Value d = run("tap tapBuy2\ntap tapBuy2\ntap tapBuy2\ndump\n").last();
  EXPECT_EQ(d["fireBall_Quantity"].i(), 4);
  EXPECT_EQ(d["sumCoin"].i(), 1);
  EXPECT_EQ(d["toasts"].size(), 3u);
  d = run("tap tapBuy2\ndump\n").last();
  EXPECT_EQ(d["fireBall_Quantity"].i(), 4);
  EXPECT_EQ(d["store"]["FIREBALL_COUNT"].i(), 4);
}

TEST_F(ShopFixture, closingHandsTheLevelBackToPlay) {
  openShop(10);
  Value d = run("tap tapCancel\nframes 1\ndump\n").last();
  EXPECT_TRUE(shopOpen()) << "it stays open while it shrinks away";
  EXPECT_EQ(d["currentGameState"].i(), bh::GAME_SETTING_SHOP);
  d = run("wait 0.4\ndump\n").last();
  EXPECT_FALSE(shopOpen());
  EXPECT_EQ(d["currentGameState"].i(), bh::GAME_PLAYING);
  EXPECT_EQ(d["panels"].size(), 0u);
  // A state of playing alone would not prove that input is back, so a shot is fired and must use
  // up one turn.
  int shots = d["fireTurnLeft"].i();
  d = run("until ready\nshoot 0 6\ndump\n").last();
  EXPECT_EQ(d["fireTurnLeft"].i(), shots - 1) << "play goes on";
}

// A tap on a special ball the player has none of opens the real shop, and closing it
// returns to play.
TEST_F(ShopFixture, anEmptyBagIconOpensTheShop) {
  engine().store().setInt(bh::GameController::KEY_COUNT_FIRE_BALL, 0);
  playLevel(2);
  Value d = run("tap Bag\nwait 1\ntap ItemFireBall\nwait 0.4\ndump\n").last();
  EXPECT_TRUE(shopOpen());
  EXPECT_EQ(d["currentGameState"].i(), bh::GAME_SETTING_SHOP);
  EXPECT_EQ((*panel(d, "Shopview"))["texts"]["txtSumFire"].s, "0");
  d = run("tap tapCancel\nwait 0.4\ndump\n").last();
  EXPECT_EQ(d["currentGameState"].i(), bh::GAME_PLAYING);
}

// A toast cut short by closing the shop goes with it; the refusal over the first cell
// keeps its whole line on the card.
TEST_F(ShopFixture, aToastGoesWhenTheShopClosesAndKeepsOnTheCard) {
  // The wallet covers one fire ball exactly, which leaves 0 coins and makes the later tap on the
  // bomb a refusal.
  openShop(kFirePrice);
  // The shop is closed 0.1 seconds into a toast that lasts 0.7, so the toast is cut off in
  // mid-fade.
  run("tap tapBuy2\nwait 0.1\ntap tapCancel\nwait 1\n");
  Value d = run("tap tapShopBt\nwait 0.4\ndump\n").last();
  ASSERT_TRUE(shopOpen());
  EXPECT_EQ(d["toasts"].size(), 0u) << "no half-faded price stays on the panel";

  d = run("tap tapBuy0\nframes 1\ndump\n").last();
  ASSERT_EQ(d["toasts"].size(), 1u);
  EXPECT_EQ(d["toasts"][0]["text"].s, "Need More Coins");
  const auto* text = engine().findObjectOfType<bh::Toast>()->gameObject()->getComponent<bh::UiText>();
  const auto* card = engine().find("Card")->getComponent<bh::UiImage>();
  bh::UiPlacement at = text->placement();
  // The line's width is estimated from its text, fitted size and scale, then limited to the text
  // box if that has a width. Half of it on each side of the centre must stay within the card.
  float width = bh::estimatedEms(text->text) * text->fittedSize() * at.scale.y;
  if (text->width > 0) width = std::min(width, text->width * at.scale.y);
  bh::Rect inside = card->placement().rect;
  EXPECT_GE(at.point.x - width * 0.5f, inside.min.x);
  EXPECT_LE(at.point.x + width * 0.5f, inside.max.x);
}
