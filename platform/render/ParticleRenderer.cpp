/*
 * Spawns particles in bursts, ages and moves them each update, and emits one sprite item for each.
 * Both burst and update end by refreshing the cached bounds that worldBounds returns, so any other
 * change to particles_ must do the same.
 */
#include "platform/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace bh {

void ParticleRenderer::burst(const ParticleBurst& look, Vec2 at, Color colour) {
  if (look.sprites.empty()) return;
  // With a limit of 100 and 90 alive, a burst of 30 adds 10; a limit lowered below the live count
  // adds none.
  int room = std::max(0, maxParticles - liveParticles());
  int count = std::min(look.count, room);
  for (int i = 0; i < count; ++i) {
    const Sprite& sprite = look.sprites[static_cast<size_t>(random_.range(0, static_cast<int>(look.sprites.size())))];
    Vec2 direction = rotate({1, 0}, random_.range(0.0f, 360.0f));
    float longest = std::max(sprite.size.x, sprite.size.y);
    // Scales the longer side to the random size and keeps the proportions: a 2 × 1 sprite at 0.5
    // becomes 0.5 × 0.25.
    float scale = random_.range(look.sizeMin, look.sizeMax) / (longest > 0 ? longest : 1);
    Particle p;
    p.position = at + direction * look.startRadius;
    p.velocity = direction * random_.range(look.speedMin, look.speedMax);
    p.gravity = look.gravity;
    p.size = sprite.size * scale;
    p.age = 0;
    // The minimum keeps emit from dividing by a zero life.
    p.life = std::max(random_.range(look.lifeMin, look.lifeMax), 1e-3f);
    p.endScale = look.endScale;
    p.drag = look.drag;
    p.rotation = random_.range(0.0f, 360.0f);
    p.spin = random_.range(-look.spinMax, look.spinMax);
    p.texture = sprite.texture;
    p.colour = colour;
    particles_.push_back(p);
  }
  updateBounds();
}

void ParticleRenderer::update() {
  if (particles_.empty()) return;
  float dt = engine().time().deltaTime;
  for (Particle& p : particles_) {
    p.age += dt;
    // Without the floor at 0, strong drag on a long frame would reverse the motion: drag 5 over
    // 0.3 s gives -0.5.
    p.velocity = (p.velocity + p.gravity * dt) * std::max(0.0f, 1 - p.drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  // Removed before the bounds are taken, so dead particles don't stretch them.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  updateBounds();
}

// Worked out once a frame: the visibility pass and the draw both need it.
void ParticleRenderer::updateBounds() {
  if (particles_.empty()) {
    bounds_.reset();
    return;
  }
  Rect r{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (const Particle& p : particles_) {
    // Half the diagonal covers the sprite at any turn.
    float reach = p.size.length() * 0.5f;
    r.min = {std::min(r.min.x, p.position.x - reach), std::min(r.min.y, p.position.y - reach)};
    r.max = {std::max(r.max.x, p.position.x + reach), std::max(r.max.y, p.position.y + reach)};
  }
  bounds_ = r;
}

std::optional<Rect> ParticleRenderer::worldBounds() const { return bounds_; }

void ParticleRenderer::emit(DrawList& list) const {
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    DrawItem& item = list.add(DrawItem::Kind::Sprite);
    item.texture = p.texture;
    item.position = p.position;
    item.size = p.size * lerp(1, p.endScale, t);
    item.rotation = p.rotation;
    item.color = p.colour;
    // Opaque for the first half of life, then fading: at t = 0.75 the alpha is halved.
    item.color.a *= clamp01(2 * (1 - t));
    item.source = id();
  }
}

}  // namespace bh
