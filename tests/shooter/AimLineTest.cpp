// The aim line: which presses aim, where the dots go (straight, bounced, up to a ball,
// within the 35-dot budget), how they flow, and that over a sweep of aims they lie on
// the path the ball really flies.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "board/PlayFixture.h"
#include "board/StaticSpriteGame.h"
#include "level/Compliment.h"
#include "platform/app/EngineFactory.h"
#include "platform/core/Input.h"
#include "platform/core/Services.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiImage.h"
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
  EXPECT_GT(distance(w1, ball), 0.8f) << "the row ends where the shot touches the ball";
  EXPECT_LT(distance(w1, ball), 1.05f);
  EXPECT_EQ(visible(line()->pointers), laidOut(distance(w0, w1), 1 / 1.5f, 30) - 1);
  EXPECT_EQ(visible(line()->pointers2), 0);
  // The dots take the loaded ball's colour.
  auto* dot = line()->pointers[0]->getComponent<bh::SpriteRenderer>();
  EXPECT_EQ(dot->sprite.texture, line()->pointerList[gun()->fireBall->ballType].texture);
}

TEST_F(Aim, wallHitBouncesAlongTheMirrorImage) {
  start(20);
  float radius = gun()->fireBall->circleCollider->radius();
  for (float side : {1.0f, -1.0f}) {
    Vec2 w0 = line()->transform().position().xy();
    Vec2 target{w0.x + side * 5.2f, -3};
    press(target);
    Vec2 d = (target - w0).normalized();
    Vec2 w1 = bh::DrawLine::waypoints[1], w2 = bh::DrawLine::waypoints[2];
    EXPECT_NEAR(w1.x, (side > 0 ? 5.39f : -5.88f) - side * radius, 0.02f)
        << "the ball's centre against the wall";
    Vec2 bounce = (w2 - w1).normalized();
    EXPECT_NEAR(bounce.x, -d.x, 1e-4f);
    EXPECT_NEAR(bounce.y, d.y, 1e-4f);
    int first = laidOut(distance(w0, w1), 1 / 1.5f, 30);
    EXPECT_EQ(visible(line()->pointers), first - 1);
    EXPECT_EQ(visible(line()->pointers2), std::min(10, 35 - first) - 1);
    command("release");
    ASSERT_TRUE(stepUntil([&] { return gun()->readyToFire && !board()->waitForAnimation.held(); }, 5));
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

TEST_F(Aim, nothingInTheWayGivesOneFullRowAlongTheShot) {
  start(20);
  engine().find("WallRight")->setActive(false);
  board()->topBorder->setActive(false);
  Vec2 w0 = line()->transform().position().xy();
  press({w0.x + 10, w0.y + 10});
  Vec2 w1 = bh::DrawLine::waypoints[1];
  EXPECT_EQ(w1, bh::DrawLine::waypoints[2]);
  EXPECT_GT(distance(w0, w1), 29 / 1.5f) << "cells are no obstacle";
  EXPECT_NEAR((w1 - w0).normalized().x, std::sqrt(0.5f), 1e-5f);
  EXPECT_EQ(visible(line()->pointers), 29);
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

// One shot's flight: its centre after every step, with its velocity, up to the contact
// that would end it.
struct Flight {
  std::vector<Vec2> at, velocity;
  bool ended = false;
  int bounces = 0;

  /// The flown path: the centres, with the corner of every bounce made inside a step.
  std::vector<Vec2> path() const {
    std::vector<Vec2> out{at.front()};
    for (size_t i = 1; i + 1 < at.size(); ++i) {
      Vec2 in = velocity[i].normalized(), next = velocity[i + 1].normalized();
      float turn = in.x * next.y - in.y * next.x;
      if (std::fabs(turn) > 1e-4f) {
        // Where the leg through at[i] along `in` meets the leg through at[i + 1].
        float t = ((at[i + 1].x - at[i].x) * next.y - (at[i + 1].y - at[i].y) * next.x) / turn;
        out.push_back(at[i] + in * t);
      }
      out.push_back(at[i + 1]);
    }
    return out;
  }
};

// Rides a twin of the loaded ball through the physics and writes down its flight.
struct FlightRecorder : bh::Component {
  Flight* flight = nullptr;
  bool classic = true;
  bool burnsThrough = false;

  void fixedUpdate() override { note(); }
  void onCollisionEnter(bh::Collider& other) override { touched(other); }
  void onTriggerEnter(bh::Collider& other) override { touched(other); }
  void note() {
    if (flight->ended) return;
    flight->at.push_back(transform().position().xy());
    flight->velocity.push_back(gameObject()->getComponent<bh::RigidBody>()->velocity());
  }
  void touched(bh::Collider& other) {
    const bh::GameObject& o = *other.gameObject();
    if (o.compareTag("Border") || (!classic && o.compareTag("TopMatrix"))) flight->bounces += 1;
    if (burnsThrough || !(o.compareTag("Ball") || (classic && o.compareTag("TopMatrix")))) return;
    note();
    flight->ended = true;
  }
};

float distanceToPath(Vec2 p, const std::vector<Vec2>& path) {
  float best = distance(p, path.front());
  for (size_t i = 1; i < path.size(); ++i) {
    Vec2 a = path[i - 1], ab = path[i] - a;
    float t = ab.sqrLength() > 0 ? std::clamp(dot(p - a, ab) / ab.sqrLength(), 0.0f, 1.0f) : 0;
    best = std::min(best, distance(p, a + ab * t));
  }
  return best;
}

struct SweepCase {
  const char* what;
  int level;
  bh::SPECIALBALL_TYPE special;
};

// A failure names the case, not its bytes.
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.what; }

class AimSweep : public Aim, public ::testing::WithParamInterface<SweepCase> {
 protected:
  static constexpr int kAims = 200;
  /// A shot's travel in one physics step (30 units a second for 0.02 s), with room to spare.
  static constexpr float kStepLength = 0.65f;
  /// The aim's direction, from 3 degrees above the horizon on the right to 3 on the left.
  static Vec2 aimDirection(int i) {
    float a = (3 + 174.0f * static_cast<float>(i) / (kAims - 1)) * bh::kDeg2Rad;
    return {std::cos(a), std::sin(a)};
  }
  /// Every resting and flowing place on screen of the dots shown (a fire ball's flight
  /// ends as it leaves the view).
  std::vector<Vec2> dotPlaces() {
    std::vector<Vec2> places;
    Vec2 screen = engine().screenSize();
    auto keepOnScreen = [&](Vec2 p) {
      Vec2 at = screenOf(p);
      if (at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y) places.push_back(p);
    };
    auto collect = [&](const auto& dots) {
      for (const auto& d : dots)
        if (shown(d)) {
          auto* p = d->template getComponent<bh::LinePoint>();
          keepOnScreen(p->startPoint);
          keepOnScreen(p->nextPoint);
        }
    };
    collect(line()->pointers);
    collect(line()->pointers2);
    return places;
  }
  /// A twin of the loaded ball, fired from its place towards the world point.
  bh::Ref<bh::Ball> launchTwin(Vec2 towards, bool classic, Flight& flight) {
    bh::Ball& loaded = *gun()->fireBall;
    bh::StaticSpriteGame& sprites = *bh::service<bh::StaticSpriteGame>();
    const bh::ObjectTemplate& prefab = loaded.specialType == bh::SPECIAL_FIRE
                                           ? sprites.fireBallPrefabs
                                           : sprites.ballPrefabs[static_cast<size_t>(loaded.ballType)];
    bh::Ref<bh::Ball> twin =
        engine().instantiate<bh::Ball>(prefab, loaded.transform().position(), 0, gun()->gameObject());
    twin->gameObject()->layer = loaded.gameObject()->layer;
    engine().input().move(screenOf(towards));
    twin->fire();
    // The twin only flies: it neither lands nor burns, so the board stays as aimed at.
    twin->setEnabled(false);
    auto* recorder = twin->gameObject()->addComponent<FlightRecorder>();
    recorder->flight = &flight;
    recorder->classic = classic;
    recorder->burnsThrough = loaded.specialType == bh::SPECIAL_FIRE;
    // Its first step may come before it has started.
    recorder->note();
    return twin;
  }
};

TEST_P(AimSweep, everyDotLiesOnThePathTheBallFlies) {
  const SweepCase& c = GetParam();
  start(c.level);
  if (c.special != bh::SPECIAL_NONE) gun()->chooseSpecialBall(c.special);
  bool classic = gc()->currentLevel().gameMode == bh::GAME_CLASSIC;
  Vec2 w0 = line()->transform().position().xy();
  std::vector<std::vector<Vec2>> guides;
  std::vector<Vec2> ends;
  for (int i = 0; i < kAims; ++i) {
    Vec2 towards = w0 + aimDirection(i) * 5;
    if (i == 0) press(towards);
    else move(towards);
    ASSERT_TRUE(line()->draw);
    guides.push_back(dotPlaces());
    ends.push_back(bh::DrawLine::waypoints[2]);
  }
  move({w0.x, line()->boundImpossibleLine - 1});
  command("release");

  std::vector<Flight> flights(kAims);
  std::vector<bh::Ref<bh::Ball>> twins;
  for (int i = 0; i < kAims; ++i)
    twins.push_back(launchTwin(w0 + aimDirection(i) * 5, classic, flights[i]));
  float top = bh::Camera::main()->transform().position().y + bh::Camera::main()->orthographicSize;
  auto flying = [&](int i) {
    if (flights[i].ended || !twins[i]) return false;
    float y = twins[i]->transform().position().y;
    return y < top + 1 && y > -top - 1;
  };
  stepUntil([&] {
    for (int i = 0; i < kAims; ++i)
      if (flying(i)) return false;
    return true;
  }, 4);

  for (int i = 0; i < kAims; ++i) {
    std::vector<Vec2> path = flights[i].path();
    ASSERT_GT(guides[i].size(), 4u) << c.what << " aim " << i;
    float worst = 0;
    for (Vec2 dot : guides[i]) worst = std::max(worst, distanceToPath(dot, path));
    // A shot that rests within the guide's two legs stops where its dots end, give or take
    // the last physics step.
    if (flights[i].ended && flights[i].bounces <= 1) {
      EXPECT_LT(distance(ends[i], path.back()), kStepLength) << c.what << " aim " << i;
    }
    EXPECT_LT(worst, 0.05f) << c.what << " aim " << i << " along " << aimDirection(i).x << ","
                            << aimDirection(i).y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Aim, AimSweep,
    ::testing::Values(SweepCase{"classicTopBorder", 20, bh::SPECIAL_NONE},
                      SweepCase{"classicCornerBalls", 2, bh::SPECIAL_NONE},
                      SweepCase{"roundCluster", 84, bh::SPECIAL_NONE},
                      SweepCase{"classicFireBall", 2, bh::SPECIAL_FIRE},
                      SweepCase{"roundFireBall", 84, bh::SPECIAL_FIRE}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.what); });

TEST(AimDots, spriteFollowsTheLoadedBallsKind) {
  bh::Engine engine = bh::makeEngine();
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
