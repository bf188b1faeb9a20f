/*
 * Steps a UI particle effect through its burst schedule and counts the live particles and the
 * sprites drawn. The settings make bursts and lives overlap, so each count shows which bursts have
 * spawned and which have died.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiParticles.h"
#include "tests/platform/ui/UiFixture.h"

namespace bh::test {
namespace {

struct UiParticlesTest : UiFixture {
  UiParticles* fireworks = nullptr;

  UiParticlesTest() {
    fireworks = engine.createObject("fireworks")->addComponent<UiParticles>();
    fireworks->sprites = {sprite};
    fireworks->colors = {{1, 0.5f, 0, 1}};
    fireworks->burstCount = 10;
    // Bursts at about 0 and 0.5 s, each living 1 s: 10 particles, then 20, then 10 once the first
    // dies, and none after about 1.5 s.
    fireworks->bursts = 2;
    fireworks->burstInterval = 0.5f;
    fireworks->lifetime = 1;
    frames();
  }
  // Nothing else in this fixture draws sprites, so every one is a particle.
  size_t drawn() { return engine.renderer().lastDrawList().count(DrawItem::Kind::Sprite); }
};

TEST_F(UiParticlesTest, aPlayBurstsOnScheduleTheParticlesFallFadeAndDie) {
  Random untouched = engine.random();
  fireworks->play();
  frames();
  EXPECT_EQ(fireworks->liveParticles(), 10);
  EXPECT_EQ(drawn(), 10u);
  frames(30);
  EXPECT_EQ(fireworks->liveParticles(), 20) << "the second burst came half a second later";
  frames(40);
  EXPECT_EQ(fireworks->liveParticles(), 10) << "the first burst has died";
  const DrawItem& late = engine.renderer().lastDrawList().items.back();
  EXPECT_LT(late.color.a, 1) << "fading over the last half of its life";
  EXPECT_FALSE(fireworks->isPlaying()) << "two bursts and it is done";
  frames(40);
  EXPECT_EQ(fireworks->liveParticles(), 0);
  EXPECT_EQ(drawn(), 0u);
  EXPECT_EQ(engine.random().value(), untouched.value()) << "the game's draws are untouched";
}

TEST_F(UiParticlesTest, gravityPullsThemDownAndStopLetsTheLiveOnesFinish) {
  fireworks->gravity = {0, -2000};
  // With no starting speed, only gravity moves them.
  fireworks->speedMin = fireworks->speedMax = 0;
  fireworks->loop = true;
  fireworks->play();
  frames();
  float start = engine.renderer().lastDrawList().items.back().position.y;
  // 21 frames are 0.35 s, before the second burst is due. A looping effect would spawn it during
  // the next 20 frames, so the count after stop() shows that it does not.
  frames(20);
  EXPECT_LT(engine.renderer().lastDrawList().items.front().position.y, start - 50);
  fireworks->stop();
  int live = fireworks->liveParticles();
  frames(20);
  EXPECT_LE(fireworks->liveParticles(), live) << "stopped, it spawns no more";
  EXPECT_GT(fireworks->liveParticles(), 0);
  frames(60);
  EXPECT_EQ(fireworks->liveParticles(), 0);
}

}  // namespace
}  // namespace bh::test
