/*
 * Checks how the score of a running level turns into star thresholds, lit stars, bonus coins,
 * slider fill and the compliment word. Most tests start level 50 afresh with playLevel(), call the
 * controller or a star directly, then read the public fields back. Reading sounds() also empties
 * the record, so a bare sounds() call goes just before the step under test and the next read
 * covers that step alone.
 */
#include <gtest/gtest.h>

#include "level/Compliment.h"
#include "level/GameController.h"
#include "level/LevelFixture.h"
#include "level/StarChallenge.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"

using testlevel::LevelFixture;
using testlevel::played;

namespace {

bh::StarChallenge& star(bh::GameController& gc, int i) { return *gc.starTargetList[i]; }

// Reads track 0 of the skeleton on the component's own object, so that object must carry a
// SkeletonAnimation.
bh::AnimationRef playing(bh::Component& c) {
  return c.gameObject()->getComponent<bh::SkeletonAnimation>()->current(0);
}

// Counts the isOn flags themselves instead of reading starCount, so a test can check that the two
// agree.
int starsLit(bh::GameController& gc) {
  int n = 0;
  for (auto& s : gc.starTargetList) n += s->isOn;
  return n;
}

}  // namespace

// Level 50 holds 11 balls, one of them a dragon.
TEST_F(LevelFixture, thresholdsFollowTheBallCountAndPlaceTheMarkers) {
  auto r = run("level 50\nframes 1\ndump\n");
  ASSERT_TRUE(r.ok) << r.errors;
  const auto& d = r.last();
  EXPECT_EQ(d["sumItemCurr"].i(), 11);
  ASSERT_EQ(d["scoreTargetList"].size(), 3u);
  // With 11 balls the values equal 6 * 11 = 66, 11 * 11 + 100 = 221 and 15 * 11 + 200 = 365. The
  // same sums with no balls give the 0, 100 and 200 of the next test.
  EXPECT_EQ(d["scoreTargetList"][0].i(), 66);
  EXPECT_EQ(d["scoreTargetList"][1].i(), 221);
  EXPECT_EQ(d["scoreTargetList"][2].i(), 365);
  EXPECT_EQ(d["starCount"].i(), 0);

  auto* slider = gc().fillRectSlider->getComponent<bh::UiSlider>();
  // The slider is full at the third threshold, so each marker stands at its threshold divided by
  // 365: about 0.18, 0.61 and 1.
  const float fractions[] = {66.0f / 365, 221.0f / 365, 1.0f};
  for (int i = 0; i < 3; ++i) {
    auto* marker = star(gc(), i).gameObject()->getComponent<bh::UiImage>();
    EXPECT_NEAR(marker->offset.x, slider->fillPointAt(fractions[i]).x, 1e-3) << i;
  }
  EXPECT_EQ(gc().sliderGame->value(), 0);
}

TEST_F(LevelFixture, levelWithoutBallsLightsTheFirstStarAtOnce) {
  playLevel(50);
  sounds();
  // The first threshold becomes 0, which the starting score already meets, so the star lights here
  // without a call to updateScore.
  gc().setStarScoreListBySumItem(0);
  EXPECT_EQ(gc().scoreTargetList, (std::array<int32_t, 3>{0, 100, 200}));
  EXPECT_TRUE(star(gc(), 0).isOn);
  EXPECT_FALSE(star(gc(), 1).isOn);
  EXPECT_EQ(gc().starCount, 1);
  EXPECT_TRUE(played(sounds(), "audioStar"));
}

// Thresholds 66, 221, 365 (level 50): which stars one updateScore lights and what it pays.
TEST_F(LevelFixture, oneUpdateLightsEveryStarItReachesAndTheThirdPaysACoin) {
  // 65 and 66 show that a threshold is reached at equality. 300 lies between the second and third,
  // and 5000 shows that the slider stops at 1. bonusCoin is 1 before the third star pays and 2
  // after.
  struct Case {
    int points, lit, bonusCoin;
    float slider;
  } cases[] = {{65, 0, 1, 65.0f / 365}, {66, 1, 1, 66.0f / 365}, {300, 2, 1, 300.0f / 365},
               {365, 3, 2, 1}, {5000, 3, 2, 1}};
  for (const Case& c : cases) {
    // A new level for each case keeps stars and coins of the previous one out of the counts.
    playLevel(50);
    gc().updateScore(c.points);
    EXPECT_EQ(starsLit(gc()), c.lit) << c.points;
    EXPECT_EQ(gc().starCount, c.lit) << c.points;
    EXPECT_EQ(gc().bonusCoin, c.bonusCoin) << c.points;
    EXPECT_FLOAT_EQ(gc().sliderGame->value(), c.slider) << c.points;
    for (int i = 0; i < c.lit; ++i) EXPECT_EQ(playing(star(gc(), i)), star(gc(), i).runningSp) << c.points;
  }
}

TEST_F(LevelFixture, starsStayLitAndPayOnceAsTheScoreGrows) {
  playLevel(50);
  gc().updateScore(400);
  // The first 400 is past 365 and lights all three stars. Their sounds are dropped here, so the
  // last check hears the second update alone.
  sounds();
  gc().updateScore(400);
  EXPECT_EQ(gc().starCount, 3);
  EXPECT_EQ(gc().bonusCoin, 2);
  EXPECT_EQ(gc().sliderGame->value(), 1);
  EXPECT_FALSE(played(sounds(), "audioStar"));
}

TEST_F(LevelFixture, complimentPointsByTypeAndSpecialShots) {
  struct Case {
    bh::COMPLIMENT_TYPE type;
    bool special;
    int points, coins;
  } cases[] = {{bh::COMPLIMENT_GREAT, false, 90, 0},  {bh::COMPLIMENT_NICE, false, 50, 0},
               {bh::COMPLIMENT_PERFECT, false, 180, 1}, {bh::COMPLIMENT_GREAT, true, 0, 0},
               {bh::COMPLIMENT_NICE, true, 0, 0},    {bh::COMPLIMENT_PERFECT, true, 0, 1}};
  for (const Case& c : cases) {
    playLevel(50);
    // Compliment points depend on the ball count: a GREAT pays 2 * 40 + 10 = 90 here and 2 * 11 +
    // 10 = 32 in the next test.
    gc().setStarScoreListBySumItem(40);
    int score = gc().score, coins = gc().bonusCoin;
    gc().showCompliment(c.type, c.special);
    EXPECT_EQ(gc().score - score, c.points) << c.type << " special " << c.special;
    EXPECT_EQ(gc().bonusCoin - coins, c.coins) << c.type << " special " << c.special;
    EXPECT_TRUE(gc().complimentView->isRunning) << "a special shot's compliment still shows";
  }
}

TEST_F(LevelFixture, secondComplimentWhileOneShowsScoresButIsNotShown) {
  playLevel(50);
  bh::Compliment& word = *gc().complimentView;
  EXPECT_FALSE(word.gameObject()->activeSelf());
  sounds();
  gc().showCompliment(bh::COMPLIMENT_NICE, false);
  EXPECT_TRUE(word.gameObject()->activeSelf());
  EXPECT_EQ(playing(word), word.nice);
  // Growth from 0.5 to 1 in 0.25 s is 2 per second, and one frame of 1/60 s has already been
  // applied.
  EXPECT_FLOAT_EQ(word.transform().localScale.x, 0.5f + 2.0f / 60);
  EXPECT_TRUE(played(sounds(), "audioNice"));

  int score = gc().score;
  gc().showCompliment(bh::COMPLIMENT_GREAT, false);
  EXPECT_EQ(gc().score - score, 2 * 11 + 10);
  EXPECT_EQ(word.currentType, bh::COMPLIMENT_NICE);
  EXPECT_FALSE(played(sounds(), "audioGreat"));

  // Grows for 0.25 s, holds 1 s, shrinks for 0.2 s, then hides.
  run("wait 0.5\n");
  // Half a second in, the word is inside its hold, which lasts from 0.25 s to 1.25 s.
  EXPECT_FLOAT_EQ(word.transform().localScale.x, 1);
  EXPECT_TRUE(word.isRunning);
  // 0.5 + 1.1 = 1.6 s is past the end of the shrinking at 0.25 + 1 + 0.2 = 1.45 s.
  run("wait 1.1\n");
  EXPECT_FALSE(word.isRunning);
  EXPECT_FALSE(word.gameObject()->activeSelf());

  gc().showCompliment(bh::COMPLIMENT_PERFECT, true);
  EXPECT_TRUE(word.gameObject()->activeSelf());
  EXPECT_EQ(word.currentType, bh::COMPLIMENT_PERFECT);
}

TEST_F(LevelFixture, setOnPlaysTheLightingOnlyForAnUnlitStar) {
  playLevel(50);
  bh::StarChallenge& s = star(gc(), 1);
  sounds();
  s.setOn(true);
  EXPECT_TRUE(s.isOn);
  EXPECT_EQ(playing(s), s.runningSp);
  EXPECT_TRUE(played(sounds(), "audioStar"));
  // Setting a lit star on again moves it from the lighting animation to the steady one, without a
  // second sound.
  s.setOn(true);
  EXPECT_EQ(playing(s), s.onSp);
  EXPECT_FALSE(played(sounds(), "audioStar"));
  s.setOn(false);
  EXPECT_FALSE(s.isOn);
  EXPECT_EQ(playing(s), s.offSp);
}

// The win panel and the map set their stars before the stars have ever been shown.
TEST_F(LevelFixture, starSetBeforeItIsShownShowsLitOnceShown) {
  playLevel(50);
  bh::GameObject* o = sim.engine().createObject("PanelStar");
  // The object is switched off before its components are added, so setOn() reaches a star that has
  // never been active.
  o->setActive(false);
  o->addComponent<bh::SkeletonAnimation>();
  auto* s = o->addComponent<bh::StarChallenge>();
  s->runningSp = star(gc(), 0).runningSp;
  s->setOn(true);
  o->setActive(true);
  EXPECT_EQ(playing(*s), s->runningSp);
}
