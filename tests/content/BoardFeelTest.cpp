// The board's feel: bursts, rising points, the bomb's shake and the falling balls are
// looks only; they follow the game and never change it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "art/paint/BallArt.h"
#include "board/PlayFixture.h"
#include "feel/FallingBallLooks.h"
#include "feel/ScorePopups.h"
#include "feel/ScreenShake.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleRenderer.h"

using bh::Vec2;

namespace {

// The looks are searched for on each call and not stored, so no pointer is kept from one level
// start to the next. drawn() gives the last frame's list, so a frame has to run before it shows a
// change.
class Feel : public playtest::Play {
 protected:
  bh::ParticleRenderer* particles() { return engine().findObjectOfType<bh::ParticleRenderer>(); }
  bh::content::ScorePopups* popups() { return engine().findObjectOfType<bh::content::ScorePopups>(); }
  bh::content::FallingBallLooks* falling() { return engine().findObjectOfType<bh::content::FallingBallLooks>(); }
  const bh::DrawList& drawn() { return engine().renderer().lastDrawList(); }
  /// Level 29: three reds at the top; a red shot clears them and the yellow and the baby
  /// dragon under them fall.
  void clearTheReds() {
    start(29);
    loadKind(0);
    Vec2 p = cellPoint(0, 6);
    // This only sets the ball off: the callers have to run time until it hits.
    shoot(p.x, p.y);
  }
};

TEST_F(Feel, aPopBurstsInTheBallsColourAndShowsItsPointsWhereItWas) {
  clearTheReds();
  struct Pop {
    Vec2 at;
    int popups;
  };
  std::optional<Pop> first;
  // The count is read inside the handler because the popup has to be there when the points are
  // scored; the newest one then has the index count - 1. Later pops are ignored, so first keeps
  // the first place.
  board()->events.scored.connect(*gc(), [&](const bh::BoardScore& s) {
    if (!first) first = Pop{s.ball->transform().position().xy(), popups()->livePopups()};
  });
  ASSERT_TRUE(stepUntil([&] { return first.has_value(); }, 3));
  ASSERT_GE(first->popups, 1);
  EXPECT_EQ(popups()->textOf(first->popups - 1), "+8");
  EXPECT_EQ(popups()->positionOf(first->popups - 1), first->at);

  // The chips reach the draw list only when a frame is drawn, so one has to run before they can be
  // counted.
  frames(1);
  bh::Color red = bh::content::colourOfBall(0);
  int chips = 0;
  for (const bh::DrawItem& item : drawn().items)
    if (item.source == particles()->id() && item.color == red && distance(item.position, first->at) < 1) ++chips;
  EXPECT_GE(chips, 5) << "chips of the red ball's colour where it burst";
  EXPECT_GT(popups()->positionOf(first->popups - 1).y, first->at.y) << "the points rise";

  frames(60);
  EXPECT_EQ(particles()->liveParticles(), 0) << "every chip has lived its life";
  EXPECT_EQ(gc()->score, 3 * 8) << "the looks take nothing from the score";
}

TEST_F(Feel, aFallingBallTumblesBouncesOffTheGroundAndItsCatchAndBurstReadAsOneGain) {
  clearTheReds();
  ASSERT_TRUE(stepUntil([&] { return falling()->followed() > 0; }, 3));
  bh::Ball* yellow = nullptr;
  for (bh::Ball* b : engine().findObjectsOfType<bh::Ball>())
    if (b->currentBallState == bh::BALL_FALLING && b->ballType == 1) yellow = b;
  ASSERT_NE(yellow, nullptr);
  bh::Ref<bh::Ball> ball(yellow);
  const float floor = falling()->floorY;
  float lowest = 1e9f, bounce = 0, firstTurn = 0;
  bool turned = false;
  for (int i = 0; i < 600 && ball; ++i) {
    frames(1);
    // The ball can burst during the frame just run, so it is checked again before it is followed.
    if (!ball) break;
    std::optional<Vec2> at = falling()->drawnAt(*ball);
    ASSERT_TRUE(at.has_value());
    // lowest is updated before bounce, so bounce is the greatest climb from the lowest point so
    // far. Heights of 5, 2 and 3 give lowest 2 and bounce 1; falling alone leaves bounce at 0.
    lowest = std::min(lowest, at->y);
    bounce = std::max(bounce, at->y - lowest);
    for (const bh::DrawItem& item : drawn().items)
      if (item.source == falling()->id()) {
        if (firstTurn == 0) firstTurn = item.rotation;
        turned = turned || item.rotation != firstTurn;
      }
  }
  EXPECT_FALSE(ball) << "it burst";
  EXPECT_TRUE(turned) << "it tumbles";
  EXPECT_GE(lowest, floor) << "it is never drawn below the ground";
  EXPECT_LT(lowest, floor + 0.3f) << "it comes down to the ground";
  EXPECT_GT(bounce, 0.3f) << "and bounces up again";
  ASSERT_GT(popups()->livePopups(), 0);
  EXPECT_EQ(popups()->textOf(popups()->livePopups() - 1), "+10") << "2 for the catch and 8 for the burst, on one popup";
}

TEST_F(Feel, aBombShakesTheViewWhileTheGameAlwaysMeetsTheCameraAtRest) {
  start(85);
  bh::Camera* camera = bh::Camera::main();
  auto* shake = camera->gameObject()->getComponent<bh::content::ScreenShake>();
  ASSERT_NE(shake, nullptr);
  const bh::Vec3 rest = camera->transform().localPosition;
  const Vec2 restView = camera->viewBounds().center();
  gun()->chooseSpecialBall(bh::SPECIAL_BOOM);
  shoot(gun()->transform().position().x, 6);
  bool shook = false, moved = false;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    shook = shook || shake->isShaking();
    moved = moved || drawn().view.bounds.center() != restView;
    // The shake must be taken back before each frame ends, or code that reads the camera between
    // frames would find it moved. The drawn view above is where the shift may show.
    ASSERT_EQ(camera->transform().localPosition, rest) << "frame " << i << ": between frames it rests";
  }
  EXPECT_TRUE(shook);
  EXPECT_TRUE(moved) << "the frames were drawn from a shaken camera";
  EXPECT_FALSE(shake->isShaking());
  EXPECT_EQ(drawn().view.bounds.center(), restView) << "back exactly at rest";
}

// The same seed and the same shot with the board's feel and without it: the game and its
// generator come out the same.
TEST_F(Feel, theLooksDrawNothingFromTheGamesGenerator) {
  auto play = [this](bool withFeel) {
    start(29);
    if (!withFeel) engine().destroy(engine().find("BoardFeel"));
    // Runs with and without the looks, so both plays have the same number of frames.
    frames(1);
    loadKind(0);
    Vec2 p = cellPoint(0, 6);
    shoot(p.x, p.y);
    command("until idle 8");
    // The next draw shows how far the generator has got: one extra number taken by the looks would
    // change it even where the dump is the same.
    return sim->dump() + " next draw " + std::to_string(engine().random().value());
  };
  std::string with = play(true);
  std::string without = play(false);
  EXPECT_EQ(with, without);
}

}  // namespace
