// The special-ball bag: opening and closing with the eased icons, loading a special ball
// with its refund and spend, the coin shop when out of stock, and the bag's wiring into
// the level controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/PlayFixture.h"
#include "board/StaticSpriteGame.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/TextRenderer.h"
#include "platform/store/Store.h"
#include "shooter/DrawLine.h"
#include "shooter/ShopDragonController.h"

using bh::Vec3;

namespace {

// One count per special-ball kind, compared as a whole so that a change to the wrong kind fails
// too. An empty {} means one of each, and the braces list lightning, bomb, fire in that order: {2,
// 1, 1} is two lightning balls.
struct Stock {
  int lightning = 1, bomb = 1, fire = 1;
};

class Bag : public playtest::Play {
 protected:
  /// The level with the stock already in the store, run until the gun is ready.
  void startWith(int level, Stock stock) {
    // A new simulator replaces the fixture's, so pointers taken from the old one must not be used
    // afterwards. The counts go into the store before the level command, because the level has to
    // start with them already there.
    bh::sim::SimOptions options;
    options.assets = testsim::testAssets();
    sim = std::make_unique<bh::sim::Simulator>(options);
    command("store THUNDERBALL_COUNT " + std::to_string(stock.lightning));
    command("store BOMBBALL_COUNT " + std::to_string(stock.bomb));
    command("store FIREBALL_COUNT " + std::to_string(stock.fire));
    command("level " + std::to_string(level));
    ASSERT_TRUE(stepUntil([&] { return gun() && gun()->readyToFire; }, 5));
  }
  bh::ShopDragonController* bag() { return gc()->shopController.get(); }
  bh::GameObject* icon(size_t i) { return bag()->listItem[i].get(); }
  Stock held() { return {gc()->lightningBall_Quantity, gc()->bombBall_Quantity, gc()->fireBall_Quantity}; }
  // The fallback of -1 is a count no test expects, so a key that was never saved cannot pass for a
  // stock of 0 or 1.
  Stock stored() {
    bh::Store& s = engine().store();
    return {s.getInt("THUNDERBALL_COUNT", -1), s.getInt("BOMBBALL_COUNT", -1), s.getInt("FIREBALL_COUNT", -1)};
  }
  // Reads the numbers back from the labels the player sees. Text that is not a number makes
  // std::stoi throw, which fails the test.
  Stock shown() {
    return {std::stoi(bag()->textCountBallLightning->text), std::stoi(bag()->textCountBallBomb->text),
            std::stoi(bag()->textCountBallFire->text)};
  }
  // Takes the whole list of sounds played since the last call but counts just the named source.
  // That is why tests call it once and drop the result before the action they measure.
  int heard(const std::string& source) {
    auto played = engine().audio().takePlayed();
    return static_cast<int>(std::count(played.begin(), played.end(), source));
  }
};

// EXPECT_EQ needs this comparison, and the stream operator after it lets a failed check print the
// three counts.
bool operator==(const Stock& a, const Stock& b) {
  return a.lightning == b.lightning && a.bomb == b.bomb && a.fire == b.fire;
}
std::ostream& operator<<(std::ostream& os, const Stock& s) {
  return os << "{lightning " << s.lightning << ", bomb " << s.bomb << ", fire " << s.fire << "}";
}

TEST_F(Bag, tapOpensAndClosesItWithIconsEasingToTheirPlaces) {
  startWith(100, {});
  ASSERT_EQ(bag()->listItem.size(), 3u);
  EXPECT_FALSE(bag()->isShowShop);
  heard("audioClick");
  command("tap Bag");
  EXPECT_TRUE(bag()->isShowShop);
  EXPECT_EQ(heard("audioClick"), 1);
  EXPECT_EQ(engine().logLines().back(), "tap rong shop");

  // Each frame covers 10.5 × frame time of the way that is left.
  const float k = 10.5f * static_cast<float>(bh::sim::Simulator::kFrame);
  // Sampled after the tap and before the next frame, so one easing step can be checked exactly.
  // With a frame of 1/60 s, k is 0.175: a scale of 0 goes to 0.175, then to 0.175 + 0.825 × 0.175,
  // about 0.319.
  Vec3 before = icon(1)->transform.localPosition;
  float scaleBefore = icon(1)->transform.localScale.x;
  frames(1);
  Vec3 target = bag()->locationItemList[1];
  EXPECT_NEAR(icon(1)->transform.localPosition.y, before.y + (target.y - before.y) * k, 1e-4f);
  EXPECT_NEAR(icon(1)->transform.localScale.x, scaleBefore + (1 - scaleBefore) * k, 1e-4f);

  // Easing leaves a share of the way after every frame, so the icons are compared with a
  // tolerance. After 60 frames at 1/60 s about 0.00001 of the way is left, far below 0.001.
  frames(60);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(distance(icon(i)->transform.localPosition, bag()->locationItemList[i]), 0, 1e-3f) << i;
    EXPECT_NEAR(icon(i)->transform.localScale.x, 1, 1e-3f) << i;
  }

  command("tap Bag");
  EXPECT_FALSE(bag()->isShowShop);
  frames(60);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(distance(icon(i)->transform.localPosition, bag()->locationBag), 0, 1e-3f) << i;
    EXPECT_NEAR(icon(i)->transform.localScale.x, 0, 1e-3f) << i;
  }
}

TEST_F(Bag, tapOutsidePlayDoesNothingNotEvenASound) {
  startWith(100, {});
  // Setting the state by hand suspends play without opening a panel, so nothing on screen can take
  // the tap in the bag's place.
  gc()->currentGameState = bh::GAME_SETTING_SHOP;
  heard("audioClick");
  command("tap Bag");
  EXPECT_FALSE(bag()->isShowShop);
  EXPECT_EQ(heard("audioClick"), 0);
}

TEST_F(Bag, choosingRefundsTheLoadedSpecialBallBeforeSpendingTheNewOne) {
  startWith(100, {2, 1, 1});
  bh::Ref<bh::Ball> colour = gun()->fireBall, waiting = gun()->secondBall;
  command("tap Bag");
  // The steps build on each other from {2, 1, 1}. Lightning spends one, giving {1, 1, 1}; the bomb
  // then returns that lightning and spends itself, giving {2, 0, 1}. Changing the order of the
  // rows changes every expected count after it.
  struct Step {
    const char* tap;
    bh::SPECIALBALL_TYPE loaded;
    Stock after;
  } steps[] = {
      {"ItemLightningBall", bh::SPECIAL_LIGHTNING, {1, 1, 1}},  // a colour ball gives nothing back
      {"ItemBoomBall", bh::SPECIAL_BOOM, {2, 0, 1}},
      {"ItemLightningBall", bh::SPECIAL_LIGHTNING, {1, 1, 1}},
      {"ItemLightningBall", bh::SPECIAL_LIGHTNING, {1, 1, 1}},  // the same kind again costs nothing
      {"ItemFireBall", bh::SPECIAL_FIRE, {2, 1, 0}},
  };
  for (const Step& s : steps) {
    // A Ref turns empty when its ball is destroyed, which is what the check after the tap relies
    // on. A raw pointer would dangle there.
    bh::Ref<bh::Ball> previous = gun()->fireBall;
    command(std::string("tap ") + s.tap);
    ASSERT_TRUE(gun()->fireBall) << s.tap;
    EXPECT_NE(gun()->fireBall, previous) << s.tap << ": a fresh ball";
    EXPECT_FALSE(previous) << s.tap << ": the replaced ball is gone";
    EXPECT_EQ(gun()->fireBall->specialType, s.loaded) << s.tap;
    EXPECT_EQ(held(), s.after) << s.tap;
    EXPECT_EQ(stored(), s.after) << s.tap << ": saved at once";
    EXPECT_EQ(shown(), s.after) << s.tap;
  }
  EXPECT_EQ(gun()->secondBall, waiting) << "the waiting ball stays where it is";
  EXPECT_TRUE(gun()->readyToFire);
  EXPECT_TRUE(gun()->fireBG->activeSelf());
  bh::Ball& special = *gun()->fireBall;
  // A special ball has to take the same place as a colour ball: child of the gun, at local (0, 1),
  // on the fired-ball layer.
  EXPECT_EQ(special.transform().parent(), gun()->gameObject());
  EXPECT_EQ(special.transform().localPosition.xy(), bh::Vec2(0, 1));
  EXPECT_EQ(special.gameObject()->layer, engine().physics().layer("FiredBall"));
}

TEST_F(Bag, outOfStockAsksForTheCoinShopAndKeepsTheLoadedBall) {
  startWith(100, {1, 0, 1});
  command("tap Bag");
  ASSERT_TRUE(bag()->isShowShop);
  // Loading lightning first takes the stock to {0, 0, 1}. If the refused bomb still paid a refund,
  // the count would climb back to {1, 0, 1} and the check below would catch it.
  command("tap ItemLightningBall");
  bh::Ref<bh::Ball> lightning = gun()->fireBall;
  heard("audioClick");
  command("tap ItemBoomBall");
  EXPECT_EQ(gc()->currentGameState, bh::GAME_SETTING_SHOP) << "the coin shop opens";
  EXPECT_TRUE(gc()->shopView->activeSelf());
  EXPECT_EQ(heard("audioClick"), 2) << "the icon's click and the shop button's";
  EXPECT_EQ(gun()->fireBall, lightning);
  EXPECT_EQ(held(), (Stock{0, 0, 1}));
  command("tap tapCancel");
  command("wait 0.4");
  EXPECT_EQ(gc()->currentGameState, bh::GAME_PLAYING) << "closing the shop returns to play";
  int shots = gc()->fireTurnLeft;
  shoot(-3, 5);
  EXPECT_EQ(gc()->fireTurnLeft, shots - 1) << "play goes on";
}

TEST_F(Bag, iconTapDoesNothingButClickWhileTheGunIsBusyOrTheLevelIsNotPlaying) {
  startWith(100, {});
  struct Case {
    const char* what;
    std::function<void()> arrange;
  } cases[] = {
      {"reloading", [&] {
         shoot(-3, 5);
         command("tap Bag");
       }},
      {"swapping", [&] { command("tap Gun"); }},
      {"a panel open", [&] { gc()->currentGameState = bh::GAME_SETTING_SHOP; }},
  };
  for (const Case& c : cases) {
    // The first case fires a real shot, so the next one must wait for both the reload and the
    // board's animations. Otherwise it would be refused for the previous case's reason.
    ASSERT_TRUE(stepUntil([&] { return gun()->readyToFire && !board()->waitForAnimation.held(); }, 5)) << c.what;
    // The tap toggles the bag, so it is sent just when the bag is shut; an unconditional tap would
    // close one left open.
    if (!bag()->isShowShop) command("tap Bag");
    c.arrange();
    // Taken after arrange, since a shot or a swap can itself change which ball is loaded. Only the
    // icon tap lies between this and the comparison.
    bh::Ref<bh::Ball> loaded = gun()->fireBall;
    heard("audioClick");
    command("tap ItemLightningBall");
    EXPECT_EQ(heard("audioClick"), 1) << c.what;
    EXPECT_EQ(gc()->lightningBall_Quantity, 1) << c.what;
    EXPECT_EQ(gun()->fireBall, loaded) << c.what;
    // Undoes the panel case, so that a row added after it starts in play.
    gc()->currentGameState = bh::GAME_PLAYING;
  }
}

TEST_F(Bag, countsShownFromTheStoreAndTheBagFoldsOnAWin) {
  startWith(100, {3, 4, 5});
  EXPECT_EQ(shown(), (Stock{3, 4, 5}));
  command("tap Bag");
  ASSERT_TRUE(bag()->isShowShop);
  // Calls win directly, without clearing a board, and checks the flag at once; the icons' way back
  // is not waited for.
  gc()->win();
  EXPECT_FALSE(bag()->isShowShop);
}

TEST_F(Bag, specialTemplatesCarryTheirKindAndTheBallColliders) {
  startWith(100, {});
  struct Case {
    bh::SPECIALBALL_TYPE type;
    bool boxIsTrigger;
  } cases[] = {{bh::SPECIAL_LIGHTNING, false}, {bh::SPECIAL_BOOM, false}, {bh::SPECIAL_FIRE, true}};
  for (const Case& c : cases) {
    // Asks the gun directly, so the bag need not be open and no icon has to be in place.
    gun()->chooseSpecialBall(c.type);
    bh::Ball& ball = *gun()->fireBall;
    EXPECT_EQ(ball.specialType, c.type);
    EXPECT_EQ(ball.gameObject()->tag, "Ball");
    ASSERT_TRUE(ball.boxCollider) << c.type;
    EXPECT_TRUE(ball.boxCollider->enabled()) << c.type;
    EXPECT_EQ(ball.boxCollider->isTrigger(), c.boxIsTrigger) << c.type;
    ASSERT_TRUE(ball.circleCollider) << c.type;
    EXPECT_FALSE(ball.circleCollider->enabled()) << c.type << ": the flight collider wakes disabled";
  }
}

TEST_F(Bag, pressesOnTheBagAndAnOpenIconWorkWithoutAiming) {
  startWith(100, {});
  // Presses at a world position, unlike the tap command, which names its target. The press must
  // therefore find the right object by itself, and it could also start an aim.
  auto pressAt = [&](bh::GameObject* o) {
    bh::Vec2 at = o->transform.position().xy();
    command("press " + std::to_string(at.x) + " " + std::to_string(at.y));
    command("release");
  };
  int shots = gc()->fireTurnLeft;
  // The folded icons sit shrunk to a point just above the bag's centre.
  pressAt(icon(0));
  ASSERT_TRUE(bag()->isShowShop) << "the press reached the bag, not a folded icon";
  EXPECT_EQ(gun()->fireBall->specialType, bh::SPECIAL_NONE);
  EXPECT_EQ(gc()->lightningBall_Quantity, 1);
  // The icons need this second to reach their places; the next press reads the icon's position
  // when it is made.
  frames(60);
  pressAt(icon(0));
  EXPECT_EQ(gun()->fireBall->specialType, bh::SPECIAL_LIGHTNING);
  EXPECT_EQ(gc()->fireTurnLeft, shots) << "nothing was fired";
  EXPECT_FALSE(gun()->drawLine->draw);
}

TEST(BagDump, showsWhetherTheBagIsOpenAndTheCountsItShows) {
  // The script stores just the bomb count, so the two 1s expected below are what a run shows for
  // kinds it never stored. The first dump is the closed bag, the second the open one.
  testsim::Run r = testsim::run("store BOMBBALL_COUNT 4\nlevel 100\nuntil ready\ndump\ntap Bag\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_FALSE(r.dumps[0]["bag"]["isShowShop"].b);
  const testjson::Value& open = r.dumps[1]["bag"];
  EXPECT_TRUE(open["isShowShop"].b);
  EXPECT_EQ(open["textCountBallLightning"].s, "1");
  EXPECT_EQ(open["textCountBallBomb"].s, "4");
  EXPECT_EQ(open["textCountBallFire"].s, "1");
}

}  // namespace
