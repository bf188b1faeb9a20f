// A shot from touch to result on small classic and round boards: where it rests, what
// it clears and when, what falls, what the borders do, and how the level ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "board/BabyDragon.h"
#include "board/PlayFixture.h"
#include "helpers/ScratchFolder.h"
#include "level/DragonUIBaby.h"
#include "level/TargetIcon.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"

using bh::Vec2;
namespace fs = std::filesystem;

namespace {

class Shot : public playtest::Play {
 protected:
  void shootAt(int row, int col) {
    Vec2 p = cellPoint(row, col);
    shoot(p.x, p.y);
  }
  /// Steps until the cell holds a ball; the time it came to rest.
  double landIn(int row, int col) {
    // EXPECT is used because gtest's ASSERT needs a function returning void. After a timeout the
    // test therefore goes on, with the current time as the result.
    EXPECT_TRUE(stepUntil([&] { return ballAt(row, col) != nullptr; }, 3)) << "no ball came to rest there";
    return now();
  }
  /// Game times at which the score changed, with the score reached.
  std::vector<std::pair<double, int>> scoreChanges(float seconds) {
    std::vector<std::pair<double, int>> changes;
    int last = gc()->score;
    // The condition returns false on purpose, so stepUntil runs for the whole time and serves as a
    // sampler called before each frame. Points gained within one frame show up as a single change.
    stepUntil([&] {
      if (gc()->score != last) changes.emplace_back(now(), last = gc()->score);
      return false;
    }, seconds);
    return changes;
  }
  bool played(const std::string& source) {
    for (const std::string& s : engine().audio().takePlayed()) heard.push_back(s);
    return std::find(heard.begin(), heard.end(), source) != heard.end();
  }
  std::vector<std::string> heard;
};

TEST_F(Shot, restsInTheFreeTopRowCellItFliesToAndSticksWithoutAMatch) {
  start(20);
  loadKind(0);
  // Kept from before the shot, to prove that the very ball that was fired ends up in the cell.
  bh::Ball* shot = gun()->fireBall.get();
  shootAt(0, 1);
  EXPECT_TRUE(board()->waitForAnimation.held()) << "the gun takes the shot lock";
  EXPECT_TRUE(shot->isFlying);
  landIn(0, 1);
  EXPECT_EQ(ballAt(0, 1), shot);
  // Ball and cell point at each other; both ends of the link have to be set on landing.
  EXPECT_EQ(shot->boxPair.get(), &cell(0, 1));
  EXPECT_FALSE(shot->isFlying);
  EXPECT_EQ(shot->gameObject()->layer, engine().physics().layer("Default"));
  EXPECT_EQ(shot->transform().parent(), board()->container.get());
  EXPECT_NEAR(distance(shot->transform().position().xy(), cellPoint(0, 1)), 0, 1e-4);
  EXPECT_FALSE(board()->waitForAnimation.held()) << "a group of two sticks and releases the lock at once";
  frames(30);
  EXPECT_EQ(gc()->score, 0);
  EXPECT_NE(ballAt(0, 0), nullptr);
  EXPECT_EQ(gc()->fireTurnLeft, 9);
}

TEST_F(Shot, hittingABallFromBelowRestsInACellTouchingIt) {
  start(21);
  loadKind(0);
  shootAt(2, 4);
  // Row 3 sits half a ball to the right, so columns 3 and 4 are the two cells under (2, 4). Either
  // one is a correct rest.
  ASSERT_TRUE(stepUntil([&] { return ballAt(3, 3) || ballAt(3, 4); }, 3));
  int landed = 0;
  // Row 0 is skipped, so a red hanging there from the start is not taken for the shot.
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 11; ++col)
      if (ballAt(row, col) && ballAt(row, col)->ballType == 0 && row > 0) ++landed;
  EXPECT_EQ(landed, 1) << "one shot, one cell";
  EXPECT_NE(ballAt(2, 4), nullptr) << "a red against yellows clears nothing";
}

TEST_F(Shot, groupOfThreeExplodesInWavesAndTheCutLooseChainScoresAtTheBottom) {
  start(21);
  loadKind(0);
  shootAt(0, 6);
  double landed = landIn(0, 6);
  auto changes = scoreChanges(3);
  // Three explosions and at least two later gains; without them the indexes below would run past
  // the end.
  ASSERT_GE(changes.size(), 5u);
  // The hit ball 0.1 s after landing, its neighbour 0.03 s later, the next one 0.03 s after.
  const float frame = bh::sim::Simulator::kFrame;
  EXPECT_NEAR(changes[0].first - landed, 0.1, frame);
  EXPECT_EQ(changes[0].second, 8);
  EXPECT_NEAR(changes[1].first - changes[0].first, 0.03, frame);
  EXPECT_EQ(changes[1].second, 16);
  EXPECT_NEAR(changes[2].first - changes[1].first, 0.03, frame);
  EXPECT_EQ(changes[2].second, 24);
  // Three balls at 8 make 24 and two yellows at 10 make 20, so the total is 44.
  EXPECT_EQ(gc()->score, 24 + 2 * (2 + 8)) << "each falling yellow: 2 at the bottom, 8 when it bursts";
  // The first ball down bursts 0.3 s after its 2 points.
  double bottom = -1;
  bool burst = false;
  // The first gain of 2 marks a ball reaching the bottom. Another ball may score in between, so
  // each later gain of 8 is compared with that time, not just the next one.
  for (size_t i = 3; i < changes.size(); ++i) {
    int gain = changes[i].second - changes[i - 1].second;
    if (gain == 2 && bottom < 0) bottom = changes[i].first;
    if (gain == 8 && bottom >= 0 && std::abs(changes[i].first - bottom - 0.3) <= frame) burst = true;
  }
  EXPECT_TRUE(burst);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 10; ++col) EXPECT_EQ(ballAt(row, col), nullptr) << row << "," << col;
  EXPECT_NE(ballAt(0, 10), nullptr) << "the dragon in row 0 is anchored";
  std::vector<int> colours(board()->listBallTypePossible.begin(), board()->listBallTypePossible.end());
  EXPECT_TRUE(colours.empty()) << "no colour ball is left on the board";
  EXPECT_FALSE(board()->waitForAnimation.held());
}

TEST_F(Shot, bigClearListsWavesByDistanceAndEarnsItsCompliment) {
  start(27);
  loadKind(0);
  shootAt(0, 5);
  landIn(0, 5);
  std::vector<int> waves;
  // Read straight after landing, while the cleared balls are still listed. The values 0 to 5 mean
  // one ball per wave, each a step further from the shot.
  for (const bh::Ref<bh::Ball>& b : board()->listDestroyBall) waves.push_back(b->distanceLevelDestroy);
  EXPECT_EQ(waves, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The lock is let go when the clearing is over, so the score is read after that.
  ASSERT_TRUE(stepUntil([&] { return !board()->waitForAnimation.held(); }, 2));
  int sumItem = gc()->sumItemCurr;
  EXPECT_EQ(sumItem, 6);
  // 48 for the balls, 12 for the six counted items and 10 for the compliment make 70.
  EXPECT_EQ(gc()->score, 6 * 8 + 2 * sumItem + 10) << "six cleared: GREAT";
}

TEST_F(Shot, freeingTheLastDragonWithTheLastShotWinsWhenItsCopyArrives) {
  start(22);
  loadKind(0);
  bh::Ball* dragon = ballAt(1, 4);
  ASSERT_NE(dragon, nullptr);
  // Watches the object so that its removal can be noticed. The plain dragon pointer must not be
  // used once this Ref is empty.
  bh::Ref<bh::GameObject> dragonObject(dragon->gameObject());
  shootAt(0, 6);
  ASSERT_TRUE(stepUntil([&] { return dragon->currentBallState == bh::BALL_FALLING; }, 3));
  double freed = now();
  // No shots are left while the rescue is still under way, the moment at which a dragon counted as
  // held would lose the level.
  EXPECT_EQ(gc()->fireTurnLeft, 0);
  EXPECT_EQ(dragonObject->layer, engine().physics().layer("FallingBall"));
  EXPECT_EQ(dragon->transform().parent(), nullptr);
  EXPECT_EQ(ballAt(1, 4), nullptr);
  EXPECT_NE(gc()->currentGameState, bh::GAME_OVER) << "a freed dragon no longer counts as held";
  EXPECT_TRUE(played("audioFreeBabyDragon"));

  // The rescue runs in stages: the falling dragon is removed after 0.8 s, a copy under the target
  // icon takes its place, and the count and the win wait for that copy to arrive.
  ASSERT_TRUE(stepUntil([&] { return !dragonObject; }, 2));
  EXPECT_NEAR(now() - freed, 0.8, 0.02);
  auto copies = engine().findObjectsOfType<bh::DragonUIBaby>();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->transform().parent(), gc()->targetIcon->gameObject());
  EXPECT_EQ(gc()->targetMissionCount, 0) << "the rescue counts when the copy arrives";

  ASSERT_TRUE(stepUntil([&] { return gc()->currentGameState == bh::GAME_WIN; }, 3));
  EXPECT_EQ(gc()->targetMissionCount, 1);
  ASSERT_TRUE(stepUntil([&] { return played("audioWin"); }, 3));
}

TEST_F(Shot, theLastShotStickingWhileADragonIsHeldLoses) {
  start(23);
  loadKind(0);
  shootAt(0, 1);
  landIn(0, 1);
  EXPECT_EQ(gc()->fireTurnLeft, 0);
  // The loss is already set when the shot is first seen in its cell, with no wait for further
  // frames.
  EXPECT_EQ(gc()->currentGameState, bh::GAME_OVER);
  EXPECT_TRUE(played("audioGameOver"));
}

TEST_F(Shot, aShotThatMissesARoundClusterComesBackAndReleasesTheLockAtTheBottom) {
  start(26);
  loadKind(3);
  bh::Ref<bh::Ball> shot = gun()->fireBall;
  shoot(-0.245f, 5);
  ASSERT_TRUE(stepUntil([&] { return !board()->waitForAnimation.held(); }, 4)) << "released at the bottom";
  EXPECT_TRUE(shot->isExploded);
  // Read after the step that bounced it, so a step's travel below the border.
  EXPECT_NEAR(shot->lastStandPos.y, board()->topBorder->transform.position().y, 1.5)
      << "round mode notes the bounce off the top border, not the gun";
  // Just the 2 points for reaching the bottom so far; the 8 for bursting come with the ball's
  // removal, which the Ref shows below.
  EXPECT_EQ(gc()->score, 2);
  ASSERT_TRUE(stepUntil([&] { return !shot; }, 1));
  EXPECT_EQ(gc()->score, 2 + 8);
  EXPECT_TRUE(played("audioBoing"));
}

// A turned round cluster can carry a ball under the border's top edge before it is cut
// loose; it is caught there all the same.
TEST_F(Shot, aBallCutLooseBelowTheBottomBorderIsCaughtThere) {
  start(20);
  bh::Ball* ball = ballAt(0, 0);
  // The ball is moved before it is cut loose, so it starts its fall beneath the border and does
  // not cross the top edge on the way.
  ball->transform().setPosition({-3, -30, 0});
  ball->setFalling();
  EXPECT_TRUE(stepUntil([&] { return gc()->score == 2 + 8; }, 2)) << "score " << gc()->score;
}

// The connectivity pass, straight on the board.
class Pass : public playtest::Play {
 protected:
  /// Builds a classic board from the text of a level file.
  void startBoard(const std::string& text) {
    fs::path root = scratch.path();
    fs::create_directories(root / "Levels");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // simulator loads it.
    std::ofstream(root / "Levels" / "2.txt") << text;
    bh::sim::SimOptions options;
    options.assets = root.string();
    // Each call replaces the simulator, so pointers to balls or cells of an earlier board are dead
    // after it.
    sim = std::make_unique<bh::sim::Simulator>(options);
    command("level 2");
    frames(1);
  }

  testscratch::ScratchFolder scratch{"bh-pass"};
};

// Each board holds one ball b whose only link to row 0 is its neighbour n = (2, 5) in an
// even row or (3, 5) in an odd one, in one of the six directions. n hangs from row 0 by a
// chain along its row and up the far wall, on the side away from b.
TEST_F(Pass, everyNeighbourOfEvenAndOddRowsHoldsABallUp) {
  // The column of a diagonal neighbour depends on the row: up left of (2, 5) is (1, 4), but up
  // left of (3, 5) is (2, 5).
  struct Case {
    const char* direction;
    int nRow;
    int bRow, bCol;
  };
  const Case cases[] = {
      {"up left", 2, 1, 4},   {"up right", 2, 1, 5},   {"left", 2, 2, 4},
      {"right", 2, 2, 6},     {"down left", 2, 3, 4},  {"down right", 2, 3, 5},
      {"up left", 3, 2, 5},   {"up right", 3, 2, 6},   {"left", 3, 3, 4},
      {"right", 3, 3, 6},     {"down left", 3, 4, 5},  {"down right", 3, 4, 6},
  };
  for (const Case& c : cases) {
    // Odd rows sit half a ball to the right.
    bool bOnTheLeft = c.bCol + 0.5 * (c.bRow % 2) < 5 + 0.5 * (c.nRow % 2);
    // The chain leaves on the side away from b, or it could touch b and give it a second link.
    // With n at (2, 5), b at (1, 5) lies at 5.5, to the right, so the chain runs to column 0; b at
    // (1, 4) lies at 4.5 and sends it to column 10.
    int wall = bOnTheLeft ? 10 : 0;
    std::vector<std::vector<int>> rows(5, std::vector<int>(11, 0));
    for (int col = std::min(5, wall); col <= std::max(5, wall); ++col) rows[c.nRow][col] = 1;
    for (int row = 0; row < c.nRow; ++row) rows[row][wall] = 1;
    // Written after the wall loop, which would otherwise put a 1 back into this cell.
    rows[0][wall] = 7;
    // A different kind from the chain, so what holds b up is touching a neighbour and not matching
    // it.
    rows[c.bRow][c.bCol] = 2;
    std::string text = "MODE 0\nLIMIT 5\n";
    for (const auto& row : rows) {
      for (int code : row) text += std::to_string(code) + " ";
      text += "\n";
    }
    std::string name = std::string(c.direction) + (c.nRow % 2 == 0 ? ", even row" : ", odd row");
    startBoard(text);
    ASSERT_NE(ballAt(c.bRow, c.bCol), nullptr) << name;
    // The pass returns how many balls it dropped, so 0 means that b and the whole chain held.
    EXPECT_EQ(board()->findAllNotAloneBall(), 0) << name;
    EXPECT_NE(ballAt(c.bRow, c.bCol), nullptr) << name << ": the ball fell";
  }
}

TEST_F(Pass, linksThroughBlockersAndDragonsHoldAndGoWithThem) {
  start(25);
  EXPECT_EQ(board()->findAllNotAloneBall(), 0) << "a red under a blocker, a green under a dragon";
  std::vector<int> kinds(board()->listBallTypePossible.begin(), board()->listBallTypePossible.end());
  EXPECT_EQ(kinds, (std::vector<int>{0, 1})) << "colour kinds in the order the pass met them";

  // Fetched before the pass, because the cell lets go of the ball when it falls.
  bh::Ball* red = ballAt(1, 0);
  cell(0, 0).ballAttached->exploseSingle();
  // Exploding the blocker takes away the link; this pass finds the red without support and drops
  // it.
  EXPECT_EQ(board()->findAllNotAloneBall(), 1);
  EXPECT_EQ(red->currentBallState, bh::BALL_FALLING);
  EXPECT_EQ(red->gameObject()->tag, "FallingBall");
  EXPECT_EQ(red->transform().parent(), nullptr);
  EXPECT_EQ(ballAt(1, 0), nullptr);
  // Read again because the pass rebuilds the list of kinds.
  kinds.assign(board()->listBallTypePossible.begin(), board()->listBallTypePossible.end());
  EXPECT_EQ(kinds, (std::vector<int>{1})) << "a colour only among falling balls is gone at once";
}

TEST_F(Pass, classicWinDropsEveryBallStillAttached) {
  start(25);
  board()->setFallingAllBall();
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 11; ++col) EXPECT_EQ(ballAt(row, col), nullptr);
  // The cells are empty, yet the dragon's object must live on for its rescue.
  EXPECT_EQ(engine().findObjectsOfType<bh::BabyDragon>().size(), 1u) << "the dragon is freed, not removed";
}

TEST_F(Pass, outOfShotsCheckLooksOnlyAtDragonsStillInCells) {
  start(20);
  gc()->fireTurnLeft = 1;
  board()->checkGameOver();
  EXPECT_EQ(gc()->currentGameState, bh::GAME_PLAYING) << "shots left";
  gc()->fireTurnLeft = 0;
  // The dragon has to leave its cell before the second check. With no shots left and a dragon
  // still held, that check would end the game.
  ballAt(0, 10)->setFalling();
  board()->checkGameOver();
  EXPECT_EQ(gc()->currentGameState, bh::GAME_PLAYING) << "a falling dragon is not held";
}

}  // namespace
