/*
 * Checks the animation clips for stars, praise words, targets, dragons, trails and balls as data,
 * mostly without playing them. Each test asks factory functions for families of clips, which need
 * the fixture's renderer, then samples them at chosen times and compares frames, scale, alpha or
 * rotation. A helper turns a sampled frame into a texture number, so tests can tell which picture
 * is showing. Only the last test runs the engine, to count the events a looping clip raises.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "art/anim/LevelAnimations.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiImage.h"

using namespace bh;
using namespace bh::content;

namespace {

struct Level : ::testing::Test {
  // The order of these two members matters: r refers to the renderer inside engine, so engine has
  // to be built first.
  Engine engine = makeEngine();
  Renderer& r = engine.renderer();

  // Texture the clip shows at a time (-1: the drawing's own sprite).
  static int textureAt(const AnimationRef& a, float t) {
    int f = a->sample(t).frame;
    return f >= 0 && f < static_cast<int>(a->frames().size()) ? a->frames()[f].texture : -1;
  }
  static void expectSeamless(const AnimationRef& a) {
    Pose start = a->sample(0), end = a->sample(a->duration());
    EXPECT_NEAR(start.offset.y, end.offset.y, 1e-4) << a->name();
    EXPECT_NEAR(start.scale.x, end.scale.x, 1e-4) << a->name();
    EXPECT_NEAR(start.scale.y, end.scale.y, 1e-4) << a->name();
    EXPECT_NEAR(start.alpha, end.alpha, 1e-4) << a->name();
    float turn = std::fabs(start.rotation - end.rotation);
    // A shape with five or four equal parts looks the same after a turn of 72 or 90 degrees, so a
    // loop may end rotated by a multiple of either: 144 passes as 2 * 72, while 100 would show a
    // jump.
    EXPECT_TRUE(std::fmod(turn, 72) < 1e-3f || std::fmod(turn, 90) < 1e-3f) << a->name() << " turns by a symmetry";
  }
};

}  // namespace

TEST_F(Level, everyFamilyHasItsNamedClipsAndFramesThatExist) {
  StarAnims star = starAnimations(r);
  ComplimentAnims words = complimentAnimations(r);
  TargetAnims target = targetAnimations(r);
  DragonBallAnims baby = babyDragonAnimations(r), dad = dadDragonAnimations(r);
  FlyingCopyAnims fly = flyingCopyAnimations(r);
  TrailAnims trail = trailAnimations(r);
  BallAnims ball = ballAnimations(r);
  std::vector<AnimationRef> all{star.onSp, star.offSp, star.runningSp, words.great, words.nice, words.perfect,
                                target.normal, target.getItem, baby.idle, baby.breakBall, dad.idle, dad.breakBall,
                                fly.fly, fly.flyDad, ball.land, ball.pop};
  all.insert(all.end(), trail.aniRefList.begin(), trail.aniRefList.end());
  for (const AnimationRef& a : all) {
    ASSERT_TRUE(a);
    EXPECT_GT(a->duration(), 0) << a->name();
    // Samples every hundredth of a second. A frame of -1 passes, as it stands for the drawing's
    // own sprite; only an index past the end of the clip's frames fails.
    for (float t = 0; t <= a->duration(); t += 0.01f) {
      int f = a->sample(t).frame;
      EXPECT_LT(f, static_cast<int>(a->frames().size())) << a->name() << " at " << t;
    }
  }
  EXPECT_EQ(baby.breakBall->name(), "breakBall");
  EXPECT_GE(trail.aniRefList.size(), 3u);
  EXPECT_TRUE(star.sprite && target.babyIcon && target.dadIcon && fly.baby && fly.dad && ball.burst);
}

TEST_F(Level, loopsJoinUpWithoutAJump) {
  for (const AnimationRef& a : {targetAnimations(r).normal, babyDragonAnimations(r).idle, dadDragonAnimations(r).idle,
                                flyingCopyAnimations(r).fly, flyingCopyAnimations(r).flyDad})
    expectSeamless(a);
  for (const AnimationRef& a : trailAnimations(r).aniRefList) {
    expectSeamless(a);
    EXPECT_GE(a->sample(0).frame, 0) << a->name() << " shows its piece on an empty sprite";
  }
}

TEST_F(Level, starsAndWordsShowTheRightPictures) {
  StarAnims star = starAnimations(r);
  int unlit = star.sprite.texture, lit = textureAt(star.onSp, 0);
  EXPECT_NE(unlit, lit);
  EXPECT_EQ(textureAt(star.offSp, star.offSp->duration()), unlit);
  EXPECT_EQ(textureAt(star.runningSp, 0), unlit) << "a star lights up from unlit";
  EXPECT_EQ(textureAt(star.runningSp, star.runningSp->duration()), lit) << "and ends lit";

  ComplimentAnims words = complimentAnimations(r);
  std::set<int> shown;
  for (const AnimationRef& a : {words.great, words.nice, words.perfect}) {
    EXPECT_GE(a->duration(), 1.45f) << "covers the grow and the hold";
    EXPECT_NEAR(a->sample(a->duration()).scale.x, 1, 1e-4) << "rests at full size for the game's shrink";
    // Three different textures half a second in show that no two words share a picture.
    shown.insert(textureAt(a, 0.5f));
  }
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_GT(words.size.x, 2 * words.size.y);
}

TEST_F(Level, aFreedDragonBreaksOutWithinItsTimeAndEndsFree) {
  for (const DragonBallAnims& d : {babyDragonAnimations(r), dadDragonAnimations(r)}) {
    const AnimationRef& b = d.breakBall;
    EXPECT_LE(b->duration(), 0.8f) << "the flying copy replaces it 0.8 s after";
    std::set<int> frames;
    // Steps of 0.02 s over at most 0.8 s give some 40 samples; a picture shown for less than one
    // step could be missed and spoil the count of three.
    for (float t = 0; t <= b->duration(); t += 0.02f) frames.insert(textureAt(b, t));
    EXPECT_EQ(frames.size(), 3u) << "cracked, bursting, free";
  }
}

TEST_F(Level, theFlyingCopyRaisesSwingOncePerFlap) {
  FlyingCopyAnims fly = flyingCopyAnimations(r);
  GameObject* copy = engine.createObject("copy");
  copy->addComponent<UiImage>()->sprite = fly.baby;
  auto* anim = copy->addComponent<SkeletonAnimation>();
  int swings = 0;
  anim->onEvent([&](const std::string& name) { swings += name == "swing"; });
  anim->setAnimation(0, fly.fly, true);
  // Five loops and a little over, so that rounding cannot cut off the end of the fifth; the extra
  // 0.01 s is too short to reach a sixth swing.
  engine.runFor(fly.fly->duration() * 5 + 0.01f);
  EXPECT_EQ(swings, 5);
}
