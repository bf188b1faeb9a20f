#pragma once
#include <vector>

#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace bh {

/// How one burst of particles looks and moves (world units, seconds, degrees).
struct ParticleBurst {
  /// Each particle shows one of these, picked at random; without sprites nothing spawns.
  std::vector<Sprite> sprites;
  int count = 12;
  /// Launch speed, world units a second, in a random direction.
  float speedMin = 2, speedMax = 6;
  /// Distance from the burst's centre at which a particle starts, along its direction.
  float startRadius = 0;
  float lifeMin = 0.4f, lifeMax = 0.7f;
  /// Longest side at birth, world units; at death it is endScale times that.
  float sizeMin = 0.15f, sizeMax = 0.3f;
  float endScale = 0.4f;
  /// Fastest turn either way, degrees a second.
  float spinMax = 360;
  /// World units a second squared.
  Vec2 gravity{0, -14};
  /// Share of its speed a particle loses each second.
  float drag = 1.5f;
};

/// World-space bursts of small sprites (shards, sparks). Purely a look: it draws from its
/// own generator, never from the game's, so a burst cannot change a seeded run. A particle
/// fades out over the second half of its life.
class ParticleRenderer : public RendererComponent {
 public:
  /// Live particles at most: a burst spawns only as many as fit.
  int maxParticles = 1200;

  /// Spawns look.count particles at the point, their sprites tinted colour.
  void burst(const ParticleBurst& look, Vec2 at, Color colour);
  int liveParticles() const { return static_cast<int>(particles_.size()); }

  void update() override;
  std::optional<Rect> worldBounds() const override;
  void emit(DrawList& list) const override;

 private:
  struct Particle {
    Vec2 position, velocity, gravity;
    /// Sprite size at birth.
    Vec2 size;
    float age, life, endScale, drag, rotation, spin;
    int texture;
    Color colour;
  };
  std::vector<Particle> particles_;
  std::optional<Rect> bounds_;
  Random random_{0x5eedu};

  void updateBounds();
};

}  // namespace bh
