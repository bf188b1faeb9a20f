/*
 * Steps a particle renderer at 1/60 s and counts its particles both alive and as records in the
 * draw list. One test follows a single burst from spawn to death, the other checks the cap and
 * that effects leave the engine's random generator untouched.
 */
#include <gtest/gtest.h>

#include "platform/app/EngineFactory.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/ParticleRenderer.h"

using namespace bh;

namespace {

struct Particles : ::testing::Test {
  Engine engine = makeEngine();
  ParticleRenderer* particles = nullptr;
  ParticleBurst look;
  Particles() {
    GameObject* cam = engine.createObject("camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>()->orthographicSize = 10;
    particles = engine.createObject("effects")->addComponent<ParticleRenderer>();
    look.sprites = {engine.renderer().makeSprite(Image(4, 4), {1, 1})};
    look.count = 10;
    // Equal limits give each particle the same life: 0.3 s is 18 frames.
    look.lifeMin = look.lifeMax = 0.3f;
  }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
  }
  int drawn() {
    int n = 0;
    for (const DrawItem& item : engine.renderer().lastDrawList().items) n += item.source == particles->id();
    return n;
  }
};

TEST_F(Particles, aBurstDrawsInItsColourAroundItsPointAndIsGoneAfterItsLife) {
  const Color red{1, 0, 0, 1};
  particles->burst(look, {2, 3}, red);
  step();
  ASSERT_EQ(drawn(), 10);
  for (const DrawItem& item : engine.renderer().lastDrawList().items) {
    if (item.source != particles->id()) continue;
    EXPECT_EQ((Color{item.color.r, item.color.g, item.color.b, 1}), red);
    EXPECT_GT(item.color.a, 0.9f) << "fading only in the second half of its life";
    // After one frame a particle can have moved at most one step at top speed.
    EXPECT_LT(distance(item.position, Vec2{2, 3}), look.speedMax / 60 + 1e-4f);
  }
  // 17 frames in all, about 0.283 s, is just short of the life; two more pass it.
  step(16);
  EXPECT_EQ(particles->liveParticles(), 10);
  step(2);
  EXPECT_EQ(particles->liveParticles(), 0);
  EXPECT_EQ(drawn(), 0);
}

TEST_F(Particles, burstsStopAtTheCapAndLeaveTheGamesGeneratorAlone) {
  // A copy, so drawing from it later does not advance the engine's generator.
  Random before = engine.random();
  particles->maxParticles = 15;
  particles->burst(look, {0, 0}, {});
  particles->burst(look, {0, 0}, {});
  // The second burst is cut to the 5 places left.
  EXPECT_EQ(particles->liveParticles(), 15);
  step(5);
  EXPECT_EQ(engine.random().value(), before.value());
}

}  // namespace
