// The round board's wheel: the turn a landing shot gives the cluster, how it eases in and
// stops, and the border test that grinds away what the turn pushes into a wall.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "board/LockLevelRounded.h"
#include "board/PlayFixture.h"
#include "platform/audio/Audio.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

using bh::Vec2;

namespace {

class Round : public playtest::Play {
 protected:
  bh::LockLevelRounded* lock() { return board()->container->getComponent<bh::LockLevelRounded>(); }
  float rotation() { return board()->container->transform.localRotation; }
  /// The ball in the cell came in along `direction` (world), from five units away.
  void cameAlong(int row, int col, Vec2 direction) {
    // The turn is worked out from lastStandPos, so moving that point fakes a shot without firing
    // one. For direction {0, 1} it lies five units straight below the cell.
    ballAt(row, col)->lastStandPos = {cellPoint(row, col) - direction.normalized() * 5, 0};
  }
  /// Frames until the container stops turning.
  int framesTurning(int limit = 600) {
    // Counts the frames that changed the rotation; the still frame that ends the loop is left out.
    // A wheel that keeps turning returns the limit.
    int frames = 0;
    for (float before = rotation(); frames < limit; ++frames) {
      engine().frame(bh::sim::Simulator::kFrame);
      if (rotation() == before) break;
      before = rotation();
    }
    return frames;
  }
  /// Fires along the line from the gun through p (pressing high up, clear of the goal card).
  void shootThrough(Vec2 p) {
    Vec2 from = gun()->fireBG->transform.position().xy();
    // Stretches the line until it reaches height 6: with the gun at y -4 and p at y 1 the factor
    // is 10 / 5 = 2. The point p must not be level with the gun, or this divides by zero.
    Vec2 at = from + (p - from) * ((6 - from.y) / (p.y - from.y));
    shoot(at.x, at.y);
  }
  bool played(const std::string& source) {
    // Sounds taken from the audio log are kept in heard, so a later question about an earlier
    // sound still finds it.
    for (const std::string& s : engine().audio().takePlayed()) heard.push_back(s);
    for (const std::string& s : heard)
      if (s == source) return true;
    return false;
  }
  std::vector<std::string> heard;
};

TEST_F(Round, theLevelFilesModeLineSwitchesTheWheelOnAndOff) {
  start(80);
  ASSERT_NE(lock(), nullptr);
  EXPECT_TRUE(lock()->enabled());
  EXPECT_EQ(lock()->chicken.get(), cell(13, 10).gameObject()) << "the dad dragon's cell is the centre";
  EXPECT_FLOAT_EQ(lock()->newRot, 0);

  start(20);
  EXPECT_FALSE(lock()->enabled()) << "a classic level's MODE 0 switches it off";
  // A stand point far below the cell would ask a round board for a real turn, so a newRot of 0
  // shows that the mode decides.
  cell(0, 0).ballAttached->lastStandPos = {5, -20, 0};
  board()->rorateWithRoundLV(cell(0, 0));
  EXPECT_FLOAT_EQ(lock()->newRot, 0) << "a classic board never turns";
  frames(60);
  EXPECT_EQ(lock()->counter, 0) << "nor runs the border test";
}

// One landing and the turn expected from it. The cell and the direction set the angle; turned is
// smaller because the wheel stops once it is close enough to its target.
struct TurnCase {
  const char* what;
  int row, col;
  Vec2 shotDirection;
  float angle;        // the target turn, degrees clockwise
  float turned;       // what the container turns at 60 frames a second, degrees clockwise
  int framesToStop;
  bool fromTheGun = false;  // the shot came from the gun itself, not along shotDirection
};

// A failure names the case, not its bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.what; }

// Joins the wheel helpers with gtest's parameters, so each TurnCase runs as its own test on a
// freshly loaded level.
class Turn : public Round, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turn, isHalfTheSignedAngleAndStopsShortByTheDeadZone) {
  const TurnCase& c = GetParam();
  start(80);
  if (c.fromTheGun) ballAt(c.row, c.col)->lastStandPos = gun()->fireBG->transform.position();
  else cameAlong(c.row, c.col, c.shotDirection);
  // Rotate sets the target and leaves the container where it is; the frames that follow do the
  // turning.
  lock()->Rotate(cell(c.row, c.col));
  EXPECT_NEAR(lock()->angle, c.angle, 0.01);
  EXPECT_NEAR(lock()->newRot, -lock()->angle, 1e-4) << "clockwise turns are negative engine rotations";
  int frames = framesTurning();
  EXPECT_NEAR(frames, c.framesToStop, 1);
  EXPECT_NEAR(-rotation(), c.turned, 0.15);
  // A second count from rest must be zero, which tells a finished turn from one that paused for a
  // single frame.
  frames = framesTurning();
  EXPECT_EQ(frames, 0) << "and stays there";
}

// The angle is half of that between the line from the centre to the cell and the shot's direction.
// Under the centre that line points down and the shot up: 180 degrees, so 90. Level with the
// centre it is 90 degrees, so 45, signed by the side. Cell (12, 10) sits half a ball left of the
// centre, 30 degrees off vertical, so 15, which is inside the dead zone of about 16.2 and moves
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Round, Turn,
    ::testing::Values(
        TurnCase{"straightUpUnderTheCentre", 15, 10, {0, 1}, 90, 73.83f, 205},
        TurnCase{"straightUpFromTheGunUnderTheCentre", 15, 10, {}, 90, 73.83f, 205, true},
        TurnCase{"straightUpLevelOnTheRight", 13, 11, {0, 1}, -45, -28.78f, 122},
        TurnCase{"straightUpLevelOnTheLeft", 13, 9, {0, 1}, 45, 28.78f, 122},
        TurnCase{"offAWallIntoTheRightSide", 13, 11, {-1, 0}, 90, 73.83f, 205},
        TurnCase{"belowTheDeadZone", 12, 10, {0, 1}, 15, 0, 0}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.what); });

TEST_F(Round, approximatelyComparesRotationsByTheirQuaternions) {
  struct Case {
    float a, b, range;
    bool close;
  } cases[] = {{0, 16.2f, 0.01f, true},    {0, 16.3f, 0.01f, false}, {-30, -14, 0.01f, true},
               {350, 5, 0.01f, true},      {0, 360, 1e-6f, true},    {0, 180, 0.01f, false},
               {10, 10, 0, false}};
  // The expected values fit 1 - |cos(d / 2)| staying below the range for a difference d. For 16.2
  // degrees that is 0.00998 and for 16.3 it is 0.0101, which is where the wheel's dead zone comes
  // from. The absolute value makes 0 and 360 equal, and a range of 0 refuses even equal rotations.
  for (const Case& c : cases)
    EXPECT_EQ(bh::LockLevelRounded::Approximately(c.a, c.b, c.range), c.close) << c.a << " vs " << c.b;
}

TEST_F(Round, theWheelSoundLoopsWhileTurningFadesAndStops) {
  start(80);
  bh::AudioSource* wheel = bh::service<bh::SoundManager>()->audioRotate;
  cameAlong(12, 10, {0, 1});
  lock()->Rotate(cell(12, 10));
  EXPECT_TRUE(wheel->isPlaying()) << "a turn inside the dead zone starts the sound";
  frames(1);
  EXPECT_FALSE(wheel->isPlaying()) << "and stops it at the next frame";

  played("");
  cameAlong(15, 10, {0, 1});
  lock()->Rotate(cell(15, 10));
  EXPECT_TRUE(played("audioRotate"));
  frames(60);
  EXPECT_TRUE(wheel->isPlaying());
  // Sixty frames take the volume from 0.6 to about 0.363.
  EXPECT_NEAR(wheel->volume, 0.6f * std::pow(1 - 0.5f / 60, 60), 1e-3) << "faded by 1 - dt/2 a frame";
  framesTurning();
  frames(1);
  EXPECT_FALSE(wheel->isPlaying());

}

TEST_F(Round, aSecondShotReplacesTheTargetFromTheRotationReached) {
  start(80);
  cameAlong(15, 10, {0, 1});
  lock()->Rotate(cell(15, 10));
  frames(60);
  float reached = rotation();
  ASSERT_LT(reached, -10);
  cameAlong(13, 11, {0, 1});
  lock()->Rotate(cell(13, 11));
  // With -40 reached and an angle of -30 the new target is -10; counting from the old target of
  // -90 would give -60.
  EXPECT_NEAR(lock()->newRot, reached - lock()->angle, 1e-3) << "the rest of the first turn is dropped";
}

TEST_F(Round, aLandingShotTurnsTheClusterButNotTheDadDragon) {
  start(80);
  loadKind(4);
  bh::Vec2 gunAt = gun()->fireBG->transform.position().xy();
  // The gun loads another ball after firing, so the shot is held here to follow it to its cell.
  bh::Ref<bh::Ball> shot = gun()->fireBall;
  bh::Ball* dragon = ballAt(13, 10);
  shootThrough(cellPoint(16, 10));
  ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(shot->boxPair); }, 3));
  bh::Box& landed = *shot->boxPair;
  EXPECT_EQ(lock()->firePos.xy(), gunAt) << "no bounce: measured from the gun";
  EXPECT_GT(std::fabs(lock()->angle), 60) << "a shot from below landing under the centre turns the wheel hard";
  Vec2 before = landed.transform().position().xy();
  frames(90);
  // The wheel started at rotation 0, so a gap smaller than |newRot| means it has moved towards its
  // target.
  EXPECT_LT(std::fabs(rotation() - lock()->newRot), std::fabs(lock()->newRot));
  EXPECT_GT(distance(landed.transform().position().xy(), before), 0.1f) << "the cells turn with the container";
  EXPECT_EQ(dragon->transform().rotation(), 0) << "the dad dragon stays upright";
  EXPECT_LT(distance(dragon->transform().position().xy(), cellPoint(13, 10)), 1e-4f) << "on its turning cell";
}

TEST_F(Round, theBorderTestGrindsAwayBallsOnAWallEveryTwentiethStep) {
  start(80);
  // A Ref turns empty when its ball is destroyed, which the check for the explosion relies on.
  bh::Ref<bh::Ball> onWall = ballAt(15, 10);
  bh::Ball* hanging = ballAt(16, 10);
  // A wall moved onto the ball stands for a turn that carried the ball into one.
  bh::GameObject* wall = engine().createObject("TestWall");
  wall->layer = engine().physics().layer("Border");
  wall->transform.localPosition = {cellPoint(15, 10), 0};
  wall->addComponent<bh::BoxCollider>()->setSize({0.3f, 0.3f});
  int score = gc()->score;
  int stepsBefore = lock()->counter;
  ASSERT_TRUE(stepUntil([&] { return ballAt(15, 10) == nullptr; }, 1));
  EXPECT_EQ(lock()->counter % 20, 0);
  // The test may start anywhere between two border tests, so the next one is at most twenty steps
  // away.
  EXPECT_LE(lock()->counter - stepsBefore, 20);
  EXPECT_FALSE(onWall) << "exploded";
  // Just the ground ball has scored by now; the one that hung from it is still falling.
  EXPECT_EQ(gc()->score, score + 8);
  EXPECT_EQ(hanging->currentBallState, bh::BALL_FALLING) << "a pass follows and drops what hung from it";
  EXPECT_NE(ballAt(14, 10), nullptr);
}

TEST_F(Round, theBottomBorderIsNoWallForTheGrind) {
  start(80);
  bh::Ref<bh::Ball> lowest = ballAt(16, 10);
  engine().find("BottomBorder")->transform.localPosition = {cellPoint(16, 10), 0};
  int stepsBefore = lock()->counter;
  // Forty steps take in two multiples of twenty wherever the counter stood.
  ASSERT_TRUE(stepUntil([&] { return lock()->counter >= stepsBefore + 40; }, 2));
  EXPECT_TRUE(lowest) << "two border tests later it is still there";
  EXPECT_EQ(ballAt(16, 10), lowest.get());
}

}  // namespace
