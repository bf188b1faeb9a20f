// The aim line: which presses aim, where the dots go (straight, bounced, up to a ball,
// within the 35-dot budget) and how they flow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/PlayFixture.h"
#include "level/Compliment.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiImage.h"
#include "shooter/DrawLine.h"
#include "shooter/LinePoint.h"

using bh::Vec2;

namespace {

class Aim : public playtest::Play {
 protected:
  bh::DrawLine* line() { return gun()->drawLine.get(); }
  Vec2 screenOf(Vec2 world) { return bh::Camera::main()->worldToScreen(world); }
  void press(Vec2 world) { command("press " + std::to_string(world.x) + " " + std::to_string(world.y)); }
  void move(Vec2 world) { command("move " + std::to_string(world.x) + " " + std::to_string(world.y)); }
  static bool shown(const bh::Ref<bh::GameObject>& dot) { return dot->getComponent<bh::SpriteRenderer>()->enabled(); }
  template <class Dots>
  static int visible(const Dots& dots) {
    int n = 0;
    for (const auto& d : dots) n += shown(d) ? 1 : 0;
    return n;
  }
  /// A screen-space image that takes taps, over the middle of the screen.
  void button(const char* name) {
    auto* image = engine().createObject(name)->addComponent<bh::UiImage>();
    image->sprite = line()->pointerList.front();
    image->size = {200, 200};
    image->takesTaps = true;
    frames(1);
  }
  // Dots laid out along a segment of length l every `step` units (the last one then hides
  // itself on its first flow step, in the same frame).
  static int laidOut(float l, float step, int cap) { return std::min(cap, static_cast<int>(std::ceil(l / step))); }
};

TEST_F(Aim, pressesThatNeverAim) {
  start(20);
  float bound = line()->boundImpossibleLine;
  struct Case {
    const char* what;
    std::function<void()> setUp;
    Vec2 at;
  } cases[] = {
      {"at the line", [] {}, {-2, bound}},
      {"below the line", [] {}, {-2, bound - 1}},
      {"on a button", [&] { button("Button"); }, bh::Camera::main()->screenToWorld({270, 480})},
      {"while the gun reloads", [&] { gun()->readyToFire = false; }, {-2, 6}},
      {"outside play", [&] { gc()->currentGameState = bh::GAME_SETTING_SHOP; }, {-2, 6}},
  };
  for (const Case& c : cases) {
    c.setUp();
    press(c.at);
    EXPECT_FALSE(line()->draw) << c.what;
    EXPECT_EQ(visible(line()->pointers), 0) << c.what;
    command("release");
    EXPECT_EQ(gc()->fireTurnLeft, 10) << c.what << ": nothing fires";
    gun()->readyToFire = true;
    gc()->currentGameState = bh::GAME_PLAYING;
    if (bh::GameObject* b = engine().find("Button")) engine().destroy(b);
  }
}

TEST_F(Aim, picturesOverTheBoardLeaveThePressToTheAim) {
  start(20);
  struct Case {
    const char* what;
    std::function<bh::GameObject*()> show;
  } cases[] = {
      {"the goal card", [&] { return gc()->tutView.get(); }},
      {"the compliment lettering",
       [&] {
         gc()->complimentView->gameObject()->setActive(true);
         gc()->complimentView->changeType(bh::COMPLIMENT_GREAT);
         return gc()->complimentView->gameObject();
       }},
      {"the HUD band", [&] { return engine().find("HudBand"); }},
  };
  for (const Case& c : cases) {
    bh::GameObject* picture = c.show();
    picture->setActive(true);
    frames(2);
    auto* image = picture->getComponentInChildren<bh::UiImage>();
    Vec2 centre = bh::uiPoint(engine().screenSize(), image->anchor, image->offset);
    press(bh::Camera::main()->screenToWorld(centre));
    EXPECT_TRUE(line()->draw) << c.what;
    move({-2, line()->boundImpossibleLine - 1});
    command("release");
    picture->setActive(false);
  }
}

TEST_F(Aim, draggingBelowTheLineEndsTheAimForTheWholeTouch) {
  start(20);
  press({-2, 6});
  EXPECT_TRUE(line()->draw);
  EXPECT_GT(visible(line()->pointers), 0);
  move({-2, line()->boundImpossibleLine - 0.5f});
  EXPECT_FALSE(line()->draw);
  EXPECT_EQ(visible(line()->pointers), 0);
  move({-2, 6});
  EXPECT_FALSE(line()->draw) << "moving back up does not resume";
  EXPECT_EQ(visible(line()->pointers), 0);
  command("release");
  EXPECT_EQ(gc()->fireTurnLeft, 10);
}

TEST_F(Aim, straightAtABallOneRowUpToItAndNoneBeyond) {
  start(20);
  Vec2 ball = cellPoint(0, 0);
  press(ball);
  Vec2 w0 = bh::DrawLine::waypoints[0], w1 = bh::DrawLine::waypoints[1];
  EXPECT_EQ(w1, bh::DrawLine::waypoints[2]) << "a ball hit has no second segment";
  EXPECT_LT(distance(w1, ball), 0.7f) << "the row ends on the ball's edge";
  EXPECT_EQ(visible(line()->pointers), laidOut(distance(w0, w1), 1 / 1.5f, 30) - 1);
  EXPECT_EQ(visible(line()->pointers2), 0);
  // The dots take the loaded ball's colour.
  auto* dot = line()->pointers[0]->getComponent<bh::SpriteRenderer>();
  EXPECT_EQ(dot->sprite.texture, line()->pointerList[gun()->fireBall->ballType].texture);
}

TEST_F(Aim, wallHitBouncesTowardsTheMirrorImage) {
  start(20);
  for (float side : {1.0f, -1.0f}) {
    Vec2 w0 = line()->transform().position().xy();
    Vec2 target{w0.x + side * 5.2f, -3};
    press(target);
    Vec2 d = (target - w0).normalized();  // (sin a, cos a)
    Vec2 w1 = bh::DrawLine::waypoints[1], w2 = bh::DrawLine::waypoints[2];
    EXPECT_NEAR(w1.x, side > 0 ? 5.39f : -5.88f, 0.02f) << "the inner face of the wall";
    EXPECT_NEAR(w2.x, -100 * d.x, 0.01f);
    EXPECT_NEAR(w2.y, 100 * d.y, 0.01f);
    EXPECT_FLOAT_EQ(line()->addAngle, side > 0 ? 180.0f : 0.0f);
    int first = laidOut(distance(w0, w1), 1 / 1.5f, 30);
    EXPECT_EQ(visible(line()->pointers), first - 1);
    EXPECT_EQ(visible(line()->pointers2), std::min(10, 35 - first) - 1);
    command("release");
    ASSERT_TRUE(stepUntil([&] { return gun()->readyToFire && !board()->waitForAnimation; }, 5));
  }
}

TEST_F(Aim, aLongFirstRowLeavesFiveDotsForTheBounce) {
  start(20);
  // With the top border out of the way a wall hit high up is more than 29/1.5 units off.
  board()->topBorder->transform.localPosition.y += 12;
  Vec2 w0 = line()->transform().position().xy();
  press({w0.x + 5.2f, w0.y + 22});
  ASSERT_GT(distance(bh::DrawLine::waypoints[0], bh::DrawLine::waypoints[1]), 29 / 1.5f);
  EXPECT_EQ(visible(line()->pointers), 29);
  EXPECT_EQ(visible(line()->pointers2), 4);
}

TEST_F(Aim, onlyOtherObstaclesGiveOneRowTenUnitsLong) {
  start(20);
  engine().find("WallRight")->setActive(false);
  board()->topBorder->setActive(false);
  Vec2 w0 = line()->transform().position().xy();
  press({w0.x + 10, w0.y + 10});
  Vec2 w1 = bh::DrawLine::waypoints[1];
  EXPECT_NEAR(distance(w0, w1), 10, 1e-3) << "only cells were crossed";
  EXPECT_EQ(visible(line()->pointers), 14) << "15 laid out at 0, 2/3 … 28/3";
  EXPECT_EQ(visible(line()->pointers2), 0);
}

TEST_F(Aim, heldStillTheDotsStreamWithoutBeingLaidOutAgain) {
  start(20);
  press({-2, 6});
  auto* second = line()->pointers[1]->getComponent<bh::LinePoint>();
  Vec2 rest = second->startPoint;
  frames(1);
  EXPECT_TRUE(line()->startAnim);
  EXPECT_EQ(second->startPoint, rest) << "not laid out again";
  Vec2 at = line()->pointers[1]->transform.position().xy();
  EXPECT_NEAR(distance(at, rest), 2 * 5.0f / 60, 1e-3) << "two flow steps at 5 units a second";
  EXPECT_LT(distance(at, second->nextPoint), distance(rest, second->nextPoint));
  frames(6);  // eight steps of 1/12 unit: the 2/3-unit gap is covered
  EXPECT_LT(distance(line()->pointers[1]->transform.position().xy(), rest), 5.0f / 60 * 1.01f)
      << "back at its place after reaching the next dot's";
}

TEST(AimDots, spriteFollowsTheLoadedBallsKind) {
  bh::Engine engine;
  auto* aim = engine.createObject("aim")->addComponent<bh::DrawLine>();
  auto* ball = engine.createObject("ball")->addComponent<bh::Ball>();
  struct Case {
    size_t sprites;
    bh::SPECIALBALL_TYPE special;
    int kind;
    int expected;
  } cases[] = {{8, bh::SPECIAL_NONE, 3, 3},     {8, bh::SPECIAL_LIGHTNING, 0, 5}, {8, bh::SPECIAL_BOOM, 0, 6},
               {8, bh::SPECIAL_FIRE, 2, 7},     {6, bh::SPECIAL_FIRE, 2, 5},      {6, bh::SPECIAL_BOOM, 0, 5},
               {3, bh::SPECIAL_NONE, 4, 2}};
  for (const Case& c : cases) {
    aim->pointerList.clear();
    for (size_t i = 0; i < c.sprites; ++i) aim->pointerList.push_back(bh::Sprite{static_cast<int>(i)});
    ball->specialType = c.special;
    ball->ballType = c.kind;
    aim->changePointType(*ball);
    EXPECT_EQ(aim->pointerSprite.texture, c.expected) << c.sprites << " sprites, special " << c.special;
  }
}

}  // namespace
