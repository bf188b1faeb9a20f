/*
 * Simulates short-lived sprites in reference pixels around the element's point and draws them
 * through its placement. play() only resets the counters; update() spawns bursts as the timer runs
 * out, then moves and ages the particles and drops the expired ones, whether or not it is still
 * playing. Since emit() applies the placement afresh, moving, scaling or fading the element also
 * affects particles already in flight.
 */
#include "platform/ui/UiParticles.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace bh {

void UiParticles::awake() {
  UiElement::awake();
  // Systems built alike still burst differently.
  state_ ^= static_cast<uint32_t>(id() * 0x85ebca6bu);
  // The shifts and xors in draw() turn 0 into 0, so a zero state would make each draw 0.
  if (state_ == 0) state_ = 0x9e3779b9u;
}

float UiParticles::draw() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits over 2^24 stay below 1, so an index scaled from a draw stays below the list's
  // size.
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

void UiParticles::play() {
  playing_ = true;
  burstsDone_ = 0;
  // Zero lets the next update() spawn the first burst without waiting an interval.
  nextBurst_ = 0;
}

void UiParticles::stop() { playing_ = false; }

void UiParticles::burst() {
  ++burstsDone_;
  if (sprites.empty()) return;
  // Each burst starts from its own point of the box.
  Vec2 centre{(drawBetween(0, 1) - pivot.x) * size.x, (drawBetween(0, 1) - pivot.y) * size.y};
  for (int i = 0; i < burstCount; ++i) {
    Particle p;
    float angle = drawBetween(0, 2 * kPi);
    p.velocity = Vec2{std::cos(angle), std::sin(angle)} * drawBetween(speedMin, speedMax);
    p.position = centre;
    p.age = 0;
    p.size = drawBetween(sizeMin, sizeMax);
    p.sprite = static_cast<int>(draw() * static_cast<float>(sprites.size()));
    p.color = colors.empty() ? Color{} : colors[static_cast<size_t>(draw() * static_cast<float>(colors.size()))];
    particles_.push_back(p);
  }
}

void UiParticles::update() {
  float dt = engine().time().deltaTime;
  if (playing_) {
    nextBurst_ -= dt;
    // Loops so that a long frame catches up: at an interval of 0.45, a first frame of 1 second
    // bursts with the timer at -1, -0.55 and -0.1, leaving 0.35.
    while (playing_ && nextBurst_ <= 0) {
      // The end is noticed only when the timer next runs out, so isPlaying() stays true for a
      // while after the last burst.
      if (!loop && burstsDone_ >= bursts) {
        playing_ = false;
        break;
      }
      burst();
      nextBurst_ += burstInterval > 0 ? burstInterval : dt;
    }
  }
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
}

void UiParticles::emit(DrawList& list) const {
  if (particles_.empty() || sprites.empty()) return;
  UiPlacement placed = placement();
  float rotation = transform().rotation();
  for (const Particle& p : particles_) {
    DrawItem& item = list.add(DrawItem::Kind::Sprite);
    item.screenSpace = true;
    item.texture = sprites[static_cast<size_t>(p.sprite) % sprites.size()].texture;
    item.position = placed.point + scaled(p.position, placed.scale);
    item.size = Vec2{std::fabs(p.size * placed.scale.x), std::fabs(p.size * placed.scale.y)};
    item.rotation = rotation;
    // Full strength for the first half of its life, then fading out.
    float fade = clamp01(2 * (1 - p.age / lifetime));
    Color c = placed.tinted(p.color);
    c.a *= fade;
    item.color = c;
    item.source = id();
  }
}

}  // namespace bh
