/*
 * Follows a freed dragon until it counts as rescued: its ball breaks out, a copy flies to the
 * target icon, the icon plays its catch, and the controller's count rises and wins the level when
 * it reaches the total. Tests enter that chain at different points, from a real shot or a falling
 * ball, through a copy placed in flight, to a direct call on the icon or the counter. The rest
 * check that the icon and the goal card show the right dragon and that the card comes and goes on
 * time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/Ball.h"
#include "board/Box.h"
#include "board/MatrixCore.h"
#include "board/StaticSpriteGame.h"
#include "level/DragonUIBaby.h"
#include "level/GameController.h"
#include "level/LevelFixture.h"
#include "level/TargetDragon.h"
#include "level/TargetIcon.h"
#include "level/TutView.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/UiText.h"

using testlevel::LevelFixture;
using testlevel::played;

namespace {

// Adds shortcuts to the icon and the engine, and can start a rescue in mid-flight, so that a test
// need not free a ball first.
struct RescueFixture : LevelFixture {
  bh::TargetIcon& icon() { return *gc().targetIcon; }
  bh::Engine& engine() { return sim.engine(); }
  /// A flying copy made as the board makes one: under the icon, at a screen point.
  bh::Ref<bh::GameObject> freeAt(bh::Vec2 screen, bool dad = false) {
    auto* registry = bh::maybeService<bh::StaticSpriteGame>();
    const bh::ObjectTemplate& t = dad ? registry->dadDragonUIPrefab : registry->dragonBabyUIPrefab;
    bh::Ref<bh::GameObject> copy = engine().instantiate(t, {screen, 0}, 0, icon().gameObject());
    copy->transform.localScale = {1, 1, 0};
    return copy;
  }
  // Steps the engine by one fixed frame without a script, so that positions can be read after
  // every frame.
  void frame() { engine().frame(bh::sim::Simulator::kFrame); }
  // The animation now on the face's track 0; compared with its getItem or normal to tell a catch
  // from rest.
  bh::AnimationRef playing(bh::TargetDragon& face) {
    return face.gameObject()->getComponent<bh::SkeletonAnimation>()->current(0);
  }
};

}  // namespace

TEST_F(RescueFixture, counterShowsFreedAndTotalOnceTheGridIsBuilt) {
  auto r = run("level 51\nframes 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_EQ(r.last()["targetMission"].i(), 2);
  EXPECT_EQ(gc().txtTargetCount->text, "0/2");
  gc().updateTargetCount(1);
  EXPECT_EQ(gc().txtTargetCount->text, "1/2");
}

// Pop 1/3 s (drops 20 and doubles), flight 1 s (shrinks from half-way to 0.8), arrival the
// frame after: 1 + 20 + 60 + 1 frames at 60 per second once the copy has started.
TEST_F(RescueFixture, flyingCopyPopsFliesShrinksAndCountsOnArrival) {
  playLevel(51);
  bh::Vec2 from{150, 300};
  bh::Vec3 target = icon().transform().position();
  bh::Ref<bh::GameObject> copy = freeAt(from);
  bh::Transform& t = copy->transform;

  std::vector<bh::Vec3> positions;
  std::vector<float> scales;
  int arrived = -1;
  // The limit of 120 frames makes a copy that never arrives fail the test instead of hanging it.
  for (int f = 0; f < 120 && arrived < 0; ++f) {
    frame();
    // Must come before the reads below, since t refers into the copy and may not be used once it
    // is gone.
    if (!copy || copy->destroying()) {
      arrived = f;
      break;
    }
    positions.push_back(t.position());
    scales.push_back(t.localScale.x);
  }
  ASSERT_GE(arrived, 0) << "the copy never arrived";
  EXPECT_NEAR(arrived, 82, 1);
  EXPECT_EQ(gc().targetMissionCount, 1);
  EXPECT_EQ(playing(*icon().babyDragon), icon().babyDragon->getItem);

  // The pop ends about 20 frames in, 20 lower and twice the size.
  EXPECT_NEAR(positions[20].x, from.x, 1e-3);
  // The pop drops 20 in 20 frames, about 1 a frame, so 1.5 allows for being roughly a frame off.
  // The scale grows by 1 over the same time, 0.05 a frame, hence 0.06 below.
  EXPECT_NEAR(positions[20].y, from.y - 20, 1.5);
  EXPECT_NEAR(scales[20], 2, 0.06);
  // Then it flies from there to the icon and is at it on the last frames.
  EXPECT_NEAR(positions.back().x, target.x, 1e-3);
  EXPECT_NEAR(positions.back().y, target.y, 1e-3);
  EXPECT_NEAR(scales.back(), 0.8f, 0.06);
  // Half-way it is still full size; it shrinks only after.
  EXPECT_NEAR(scales[21 + 29], 2, 0.06);
  // 45 of the 60 flight frames are done, half-way through the shrinking. An even shrink from 2 to
  // 0.8 would be at 1.4 here.
  EXPECT_LT(scales[21 + 45], 1.5f);
}

TEST_F(RescueFixture, lastDragonWinsOnlyWhenItsCopyArrives) {
  playLevel(51);
  // One of the two dragons is counted by hand, which makes the copy below the last one.
  gc().updateTargetCount(1);
  freeAt({200, 400});
  // 1.2 s is 72 frames, short of the 82 a copy needs; the further 0.3 s brings it to 90, past the
  // arrival.
  run("wait 1.2\n");
  EXPECT_EQ(gc().currentGameState, bh::GAME_PLAYING) << "still flying";
  EXPECT_EQ(gc().targetMissionCount, 1);
  run("wait 0.3\n");
  EXPECT_EQ(gc().targetMissionCount, 2);
  EXPECT_EQ(gc().currentGameState, bh::GAME_WIN);
  EXPECT_EQ(gc().txtTargetCount->text, "2/2");
}

// Two rules reaching one dragon in the same frame (the pass and the bottom border, say)
// free it once: one copy, one rescue.
TEST_F(RescueFixture, aDragonFreedTwiceInOneFrameCountsOnce) {
  playLevel(51);
  bh::Ball* dragon = bh::service<bh::MatrixCore>()->boxMatrix[0][1]->ballAttached.get();
  ASSERT_EQ(dragon->ballType, 5);
  // Both calls free the dragon with no frame between them. If each made a copy, the count would
  // reach 2 and the level would be won.
  dragon->setFalling();
  dragon->exploseSingle();
  // Long enough for the break-out and the whole flight, so a second copy would have arrived and
  // been counted too.
  run("wait 2.5\n");
  EXPECT_EQ(gc().targetMissionCount, 1);
  EXPECT_EQ(gc().currentGameState, bh::GAME_PLAYING) << "one of two dragons freed";
}

TEST_F(RescueFixture, copiesArrivingTogetherEachCountAndReplayTheCatch) {
  playLevel(51);
  // Drops the sounds of loading, so that the catch and wing sounds below belong to these two
  // copies.
  sounds();
  freeAt({100, 300});
  freeAt({400, 300});
  run("wait 1.5\n");
  EXPECT_EQ(gc().targetMissionCount, 2);
  EXPECT_EQ(gc().currentGameState, bh::GAME_WIN);
  auto d = sounds();
  EXPECT_TRUE(played(d, "audioGotDragon"));
  EXPECT_TRUE(played(d, "audioDragonWing")) << "the wings beat on the way";
  EXPECT_TRUE(engine().findObjectsOfType<bh::DragonUIBaby>().empty());
}

TEST_F(RescueFixture, iconAndGoalCardFollowTheMode) {
  struct Case {
    int level;
    bool round;
  } cases[] = {{51, false}, {52, true}};
  for (const Case& c : cases) {
    playLevel(c.level);
    EXPECT_EQ(icon().gMode, c.round ? bh::GAME_ROUND : bh::GAME_CLASSIC);
    EXPECT_EQ(icon().babyDragon->gameObject()->activeSelf(), !c.round) << c.level;
    EXPECT_EQ(icon().dadDragon->gameObject()->activeSelf(), c.round) << c.level;
    EXPECT_EQ(gc().tutV->babyDragon->activeSelf(), !c.round) << c.level;
    EXPECT_EQ(gc().tutV->dadDragon->activeSelf(), c.round) << c.level;

    bh::TargetDragon& caught = c.round ? *icon().dadDragon : *icon().babyDragon;
    bh::TargetDragon& other = c.round ? *icon().babyDragon : *icon().dadDragon;
    int before = gc().targetMissionCount;
    // Calls the icon as an arriving copy would, skipping the flight. Only the face of the current
    // mode may play the catch.
    icon().gotItem();
    EXPECT_EQ(gc().targetMissionCount, before + 1);
    EXPECT_EQ(playing(caught), caught.getItem) << c.level;
    EXPECT_NE(playing(other), other.getItem) << c.level;
    run("wait 1.3\n");
    EXPECT_EQ(playing(caught), caught.normal) << "back to resting 1.2 s after the catch";
  }
}

TEST_F(RescueFixture, unknownModeChangesNoPicture) {
  playLevel(52);
  // A value that is neither classic nor round. The pictures stay as level 52 set them, with the
  // dad dragon showing.
  auto other = static_cast<bh::GAME_MODE>(7);
  icon().updateMode(other);
  gc().tutV->updateGameMode(other);
  EXPECT_TRUE(icon().dadDragon->gameObject()->activeSelf());
  EXPECT_FALSE(icon().babyDragon->gameObject()->activeSelf());
  EXPECT_TRUE(gc().tutV->dadDragon->activeSelf());
  int before = gc().targetMissionCount;
  // The icon has taken on the unknown mode even though its picture did not change, so the catch is
  // not counted.
  icon().gotItem();
  EXPECT_EQ(gc().targetMissionCount, before) << "an icon of no known mode catches nothing";
}

TEST_F(RescueFixture, goalCardShowsHalfASecondInAndHidesItself) {
  auto r = run("level 51\nwait 0.45\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_FALSE(gc().tutView->activeSelf());
  r = run("wait 0.1\ndump\n");
  EXPECT_TRUE(gc().tutView->activeSelf());
  EXPECT_TRUE(played(r.last(), "audioFire"));
  // The card's own time is read rather than written out here, with 0.1 s to spare, so a changed
  // setting does not break the test.
  run(std::string("wait ") + std::to_string(gc().tutV->showSeconds + 0.1f) + "\n");
  EXPECT_FALSE(gc().tutView->activeSelf());

  // Loads the level again to bring the card back, this time to put it away by hand.
  run("level 51\nwait 0.6\n");
  ASSERT_TRUE(gc().tutView->activeSelf());
  run("press 0 0\n");
  EXPECT_FALSE(gc().tutView->activeSelf()) << "a press puts the card away";
}

// Level 53: a shot beside the two balls in row 0 clears them and frees the dragon hanging
// below; it breaks out, its copy flies to the icon, and only then is the level won.
TEST_F(RescueFixture, aShotThatFreesTheLastDragonWinsWhenItsCopyArrives) {
  playLevel(53);
  bh::GameObject* settings = engine().createObject("SettingsPanel");
  // A closed panel has to be there, or the refused tap further down would prove nothing.
  settings->setActive(false);
  gc().settingView = settings;
  auto r = run("shoot -3.43 8.23\nwait 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  EXPECT_TRUE(played(r.last(), "audioFreeBabyDragon"));
  EXPECT_EQ(r.last()["grid"].size(), 0u);
  // The grid is already empty after 1 s, yet the level is not won: clearing the board does not end
  // it, the copy's arrival does.
  EXPECT_EQ(gc().currentGameState, bh::GAME_PLAYING);
  gc().tapSettingBt();
  EXPECT_FALSE(settings->activeSelf()) << "a freed dragon is on its way";

  r = run("wait 2\ndump\n");
  EXPECT_EQ(r.last()["targetMissionCount"].i(), 1);
  EXPECT_EQ(gc().currentGameState, bh::GAME_WIN);
  EXPECT_TRUE(played(r.last(), "audioGotDragon"));
  // The win itself came by the dump before. These 2 s let the remaining shots fire, after which
  // the win sound plays.
  r = run("wait 2\ndump\n");
  EXPECT_EQ(r.last()["fireTurnLeft"].i(), 0);
  EXPECT_TRUE(played(r.last(), "audioWin"));
}
