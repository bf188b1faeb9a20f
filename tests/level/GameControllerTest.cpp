/*
 * Drives levels in the simulator and checks the level controller from outside: what it loads and
 * saves, how a level ends, and when panels and shots are refused. A test runs a script, changes
 * the controller or a service directly through gc() and service(), then reads the state back,
 * often from a dump. Each dump lists the sounds played since the one before, so taking a dump also
 * empties that list, and its place decides what a later check can hear. Tests that need a settled
 * board load it with playLevel or "until ready"; those that stop after one frame often want it
 * unsettled.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/SoundManager.h"
#include "board/BabyDragon.h"
#include "board/MatrixCore.h"
#include "board/StaticSpriteGame.h"
#include "level/GameController.h"
#include "level/LevelFixture.h"
#include "level/TargetIcon.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using testjson::Value;

using testlevel::LevelFixture;
using testlevel::played;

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
  // The stored 0 matters most here. With no key the lightning count starts at 1, so reading 0
  // proves that a saved zero is not taken for a missing value.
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
  // Adding coins writes the wallet at once, 10 + 5 = 15, but leaves the ball counts unsaved. The
  // -1 default below shows that the fire ball key is still absent until saveGame writes it.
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
  bh::service<bh::SoundManager>()->isBackGroundSoundEnable = false;
  gc().saveSettingSound();
  // The default of -1 tells a saved 0 from a key that was never written. The effects switch was
  // not touched, so its 1 shows that one call saves both switches.
  EXPECT_EQ(sim.engine().store().getInt(bh::GameController::KEY_SAVE_MUSIC, -1), 0);
  EXPECT_EQ(sim.engine().store().getInt(bh::GameController::KEY_SAVE_EFFECT, -1), 1);
  bh::service<bh::SoundManager>()->isBackGroundSoundEnable = true;
}

TEST_F(LevelFixture, gameOverStopsTheMusicAndPlaysItsSound) {
  ASSERT_TRUE(run("level 2\nuntil ready\ndump\n").ok);
  gc().gameOver();
  EXPECT_EQ(gc().currentGameState, bh::GAME_OVER);
  EXPECT_FALSE(bh::service<bh::SoundManager>()->audioBackground->isPlaying());
  // An assert rather than an expect, because the next line goes through the reference.
  ASSERT_TRUE(gc().noMoveView) << "the scene has an out-of-moves notice";
  EXPECT_TRUE(gc().noMoveView->activeSelf()) << "shown at once";
  EXPECT_FALSE(gc().gameOverPanel->activeSelf());
  auto r = run("wait 3\ndump\n");
  EXPECT_TRUE(played(r.last(), "audioGameOver"));
  EXPECT_EQ(r.last()["currentGameState"].i(), bh::GAME_OVER);
  EXPECT_TRUE(gc().gameOverPanel->activeSelf()) << "the panel follows the notice";
}

// Whichever comes first ends the level: a second win or loss, or one after the other,
// changes nothing and plays nothing again.
TEST_F(LevelFixture, aLevelIsWonOrLostOnce) {
  using End = void (bh::GameController::*)();
  // Held as member pointers so that the table can pair the two endings in either order and one
  // loop can run all four pairs.
  const End win = &bh::GameController::win, lose = &bh::GameController::gameOver;
  struct Case {
    const char* what;
    End first, then;
    bh::GAME_STATE state;
    const char* heardOnce;
    const char* neverHeard;
  } cases[] = {
      {"won twice", win, win, bh::GAME_WIN, "audioWin", "audioGameOver"},
      {"lost twice", lose, lose, bh::GAME_OVER, "audioGameOver", "audioWin"},
      {"lost after a win", win, lose, bh::GAME_WIN, "audioWin", "audioGameOver"},
      {"won after a loss", lose, win, bh::GAME_OVER, "audioGameOver", "audioWin"},
  };
  // Counts the entries instead of asking played(), which only tells whether a sound was heard and
  // would miss a second playing.
  auto times = [](const Value& dump, const std::string& source) {
    return std::count_if(dump["sounds"].a.begin(), dump["sounds"].a.end(),
                         [&](const Value& s) { return s.s == source; });
  };
  for (const Case& c : cases) {
    // Reloading for each case clears the ended state left by the case before.
    playLevel(52);
    // A win fires the shots that are left before its panel and sound come, so a single shot keeps
    // that well inside the 4 s wait below.
    gc().fireTurnLeft = 1;
    // Empties the sound list, so that the counts below cover only the two endings.
    sounds();
    (gc().*c.first)();
    (gc().*c.then)();
    Value d = run("wait 4\ndump\n").last();
    EXPECT_EQ(gc().currentGameState, c.state) << c.what;
    EXPECT_EQ(times(d, c.heardOnce), 1) << c.what;
    EXPECT_EQ(times(d, c.neverHeard), 0) << c.what;
  }
}

TEST_F(LevelFixture, winViewOnlyInTheWinState) {
  ASSERT_TRUE(run("level 2\nuntil ready\ndump\n").ok);
  // Called while the level is still being played, this must do nothing. After win() the same call
  // plays the win sound straight away, without waiting for the bonus shots.
  gc().showWinView();
  EXPECT_FALSE(played(run("dump\n").last(), "audioWin"));
  gc().win();
  EXPECT_EQ(gc().currentGameState, bh::GAME_WIN);
  gc().showWinView();
  EXPECT_TRUE(played(run("dump\n").last(), "audioWin"));
}

// The goal card may still be up when the first shot is aimed: it leaves every ball of a
// board at rest in view, a classic board risen to its lowest row and round clusters.
TEST_F(LevelFixture, goalCardLeavesTheBoardInView) {
  for (int level : {3, 52, 80}) {
    playLevel(level);
    Value grid = run("dump\n").last()["grid"];
    const bh::UiImage* card = nullptr;
    for (bh::GameObject* child : gc().tutView->transform.children())
      if (child->name == "Card") card = child->getComponent<bh::UiImage>();
    ASSERT_NE(card, nullptr);
    bh::Vec2 screen = sim.engine().screenSize();
    // The card's size is in interface units, so it is scaled to screen pixels here; the balls are
    // projected to pixels below, and the two rectangles can then be compared.
    bh::Vec2 half = card->size * (0.5f * bh::uiScale(screen));
    bh::Vec2 centre = bh::uiPoint(screen, card->anchor, card->offset);
    bh::Rect covered{centre - half, centre + half};
    const bh::Camera& cam = *bh::Camera::main();
    // With an empty grid the loop would check nothing and the test would pass for no reason.
    ASSERT_GT(grid.size(), 0u);
    for (const Value& ball : grid.a) {
      bh::Vec2 at{static_cast<float>(ball["x"].d()), static_cast<float>(ball["y"].d())};
      // Projects the centre and a point 0.49 further along both axes; the difference is the ball's
      // half size in pixels at the camera's current zoom.
      bh::Vec2 radius = cam.worldToScreen(at + bh::Vec2{0.49f, 0.49f}) - cam.worldToScreen(at);
      bh::Rect drawn{cam.worldToScreen(at) - radius, cam.worldToScreen(at) + radius};
      EXPECT_FALSE(covered.overlaps(drawn)) << "level " << level << ": ball at " << at.x << ", " << at.y;
    }
  }
}

TEST_F(LevelFixture, backgroundWrapsWithTheLevelNumber) {
  for (int level : {1, 2, 3, 150}) {
    ASSERT_TRUE(run("level " + std::to_string(level) + "\nframes 1\n").ok);
    const auto& list = bh::service<bh::StaticSpriteGame>()->bgListSp;
    ASSERT_FALSE(list.empty());
    auto* r = gc().BgSp->getComponent<bh::SpriteRenderer>();
    // The index is the remainder of the level by the number of pictures. With four pictures, for
    // example, level 150 would use index 2 and level 4 would go back to index 0.
    EXPECT_EQ(r->sprite.texture, list[static_cast<size_t>(level) % list.size()].texture) << level;
  }
}

TEST_F(LevelFixture, lastTargetFreedWins) {
  ASSERT_TRUE(run("level 2\nuntil ready\n").ok);
  EXPECT_EQ(gc().targetMission, 2);
  // The first call leaves one of two targets to free, so play goes on. The second reaches the
  // total and wins inside the call, with no frame in between.
  gc().updateTargetCount(1);
  EXPECT_EQ(gc().currentGameState, bh::GAME_PLAYING);
  gc().updateTargetCount(1);
  EXPECT_EQ(gc().currentGameState, bh::GAME_WIN);
  EXPECT_EQ(gc().txtTargetCount->text, "2/2");
}

namespace {

// Ties a button's tap method to the controller field holding the panel it opens, so that both
// buttons go through the same checks.
struct PanelCase {
  const char* name;
  void (bh::GameController::*tap)();
  bh::Ref<bh::GameObject> bh::GameController::*view;
};

const PanelCase kPanels[] = {{"settings", &bh::GameController::tapSettingBt, &bh::GameController::settingView},
                             {"shop", &bh::GameController::tapShopBt, &bh::GameController::shopView}};

// Adds made-up panels and a checked tap to the level fixture. A test gives the controller a panel,
// taps, and must close the panel again before another can open.
struct PanelFixture : LevelFixture {
  /// Stands in for the panel the button opens.
  bh::GameObject* givePanel(const PanelCase& p) {
    bh::GameObject* panel = sim.engine().createObject(std::string(p.name) + "Panel");
    panel->setActive(false);
    gc().*p.view = panel;
    return panel;
  }
  /// Taps the button; true when this tap opened the panel. A refused tap only clicks.
  bool tap(const PanelCase& p, bh::GameObject* panel) {
    // Empties the sound list, so the click and the swoosh looked for below can only come from this
    // tap.
    run("dump\n");
    bool wasOpen = panel->activeSelf();
    (gc().*p.tap)();
    Value d = run("wait 0.25\ndump\n").last();
    EXPECT_TRUE(played(d, "audioClick")) << p.name;
    // A panel that was already open does not count as opened, so a second tap on it reports false.
    bool opened = !wasOpen && panel->activeSelf();
    EXPECT_EQ(opened, played(d, "audioFire")) << p.name << ": the swoosh follows an opening";
    if (opened) {
      EXPECT_EQ(gc().currentGameState, bh::GAME_SETTING_SHOP) << p.name;
    }
    return opened;
  }
  /// What the panel does when it closes.
  void closePanel(bh::GameObject* panel) {
    panel->setActive(false);
    // Hiding the panel is not enough: the state would stay at GAME_SETTING_SHOP and the next tap
    // would be refused.
    gc().currentGameState = bh::GAME_PLAYING;
  }
};

}  // namespace

TEST_F(PanelFixture, panelsOpenOnlyWhilePlayingAndNothingResolves) {
  ASSERT_TRUE(run("level 51\nframes 1\n").ok);
  gc().cancelInvoke("showTut");  // its sound would pass for the swoosh
  for (const PanelCase& p : kPanels) EXPECT_FALSE(tap(p, givePanel(p))) << p.name << " while the board settles";

  playLevel(51);
  for (const PanelCase& p : kPanels) {
    // With no panel to show, the tap must leave the state at playing; otherwise the game would sit
    // in the panel state with nothing on screen to close.
    gc().*p.view = nullptr;
    (gc().*p.tap)();
    EXPECT_EQ(gc().currentGameState, bh::GAME_PLAYING) << p.name << " without a panel to open";

    bh::GameObject* panel = givePanel(p);
    // From here each obstacle is set up alone and lifted again before the next, so every refusal
    // has a single cause.
    bh::service<bh::MatrixCore>()->waitForAnimation.hold(bh::LOCK_SHOT);
    EXPECT_FALSE(tap(p, panel)) << p.name << " during a shot";
    bh::service<bh::MatrixCore>()->waitForAnimation.release(bh::LOCK_SHOT);

    // A freed dragon in flight is a copy placed under the target icon, so making one there by hand
    // is enough to block the buttons.
    bh::Ref<bh::GameObject> copy = sim.engine().instantiate(
        bh::service<bh::StaticSpriteGame>()->dragonBabyUIPrefab, {100, 100, 0}, 0, gc().targetIcon->gameObject());
    EXPECT_FALSE(tap(p, panel)) << p.name << " while a freed dragon flies";
    sim.engine().destroy(copy.get());

    bh::BabyDragon* dragon = sim.engine().findObjectOfType<bh::BabyDragon>();
    ASSERT_NE(dragon, nullptr);
    int layer = dragon->gameObject()->layer;
    // The layer alone marks a dragon as falling. The old one is put back afterwards, or the tap
    // that should succeed would be refused too.
    dragon->gameObject()->layer = sim.engine().physics().layer("FallingBall");
    EXPECT_FALSE(tap(p, panel)) << p.name << " while a freed dragon falls";
    dragon->gameObject()->layer = layer;

    // The same panel opens once nothing is in the way, which shows that the refusals above came
    // from the obstacles and not from the panel.
    EXPECT_TRUE(tap(p, panel)) << p.name;
    // Each field gets a new, closed panel here, even the one whose panel is open. The refusal
    // therefore has to come from the game state, not from a panel already showing.
    for (const PanelCase& other : kPanels)
      EXPECT_FALSE(tap(other, givePanel(other))) << other.name << " while the " << p.name << " panel is open";
    closePanel(panel);
  }
}

// Every dragon counts: any one of several may be the one still falling.
TEST_F(PanelFixture, anyFallingDragonKeepsThePanelsShut) {
  playLevel(51);
  bh::GameObject* panel = givePanel(kPanels[0]);
  auto dragons = sim.engine().findObjectsOfType<bh::BabyDragon>();
  // Two dragons are needed: if the controller looked at just one of them, the pass that marks the
  // other would open the panel.
  ASSERT_EQ(dragons.size(), 2u);
  for (bh::BabyDragon* falling : dragons) {
    int layer = falling->gameObject()->layer;
    falling->gameObject()->layer = sim.engine().physics().layer("FallingBall");
    EXPECT_FALSE(tap(kPanels[0], panel));
    falling->gameObject()->layer = layer;
  }
}

TEST_F(LevelFixture, classicWinDropsEveryBallRoundWinLeavesTheCluster) {
  playLevel(51);
  gc().win();
  EXPECT_EQ(gc().currentGameState, bh::GAME_WIN);
  EXPECT_EQ(run("dump\n").last()["grid"].size(), 0u) << "every attached ball falls";

  playLevel(52);
  // The round level's size is taken before the win and compared right after it; the assert keeps 0
  // == 0 from passing.
  size_t before = run("dump\n").last()["grid"].size();
  ASSERT_GT(before, 0u);
  gc().win();
  EXPECT_EQ(run("dump\n").last()["grid"].size(), before);
}

TEST_F(LevelFixture, releaseFiresOnlyWhilePlayingAndNoShotResolves) {
  ASSERT_TRUE(run("level 51\nframes 1\n").ok);
  // Read before the board settles and still valid after playLevel(51), which loads the same level
  // with the same number of shots.
  int shots = gc().fireTurnLeft;
  run("shoot -0.245 0\n");
  EXPECT_EQ(gc().fireTurnLeft, shots) << "the board still settles";

  playLevel(51);
  ASSERT_TRUE(gc().gun);
  ASSERT_TRUE(run("until ready\nwait 0.6\n").ok);
  bh::service<bh::MatrixCore>()->waitForAnimation.hold(bh::LOCK_SHOT);
  run("shoot -0.245 0\n");
  EXPECT_EQ(gc().fireTurnLeft, shots) << "a shot still resolves";
  bh::service<bh::MatrixCore>()->waitForAnimation.release(bh::LOCK_SHOT);

  // The same shot as before, now with the lock released, costs exactly one turn, so the lock was
  // what held it back.
  run("shoot -0.245 0\n");
  EXPECT_EQ(gc().fireTurnLeft, shots - 1);
}

TEST_F(LevelFixture, winFiresTheShotsLeftThenOpensTheWinPanel) {
  playLevel(52);
  ASSERT_TRUE(run("wait 0.6\n").ok);
  bh::GameObject* panel = sim.engine().createObject("WinPanel");
  panel->setActive(false);
  gc().winPanel = panel;
  gc().fireTurnLeft = 3;
  gc().win();
  auto r = run("wait 0.2\ndump\n");
  // Within 0.2 s at least one of the three shots has gone while the panel stays hidden. By 1.4 s
  // all three are spent, and only then is the panel up.
  EXPECT_LT(gc().fireTurnLeft, 3) << "the bonus shots begin at once";
  EXPECT_FALSE(panel->activeSelf());
  r = run("wait 1.2\ndump\n");
  EXPECT_EQ(gc().fireTurnLeft, 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(played(r.last(), "audioWin"));
}
