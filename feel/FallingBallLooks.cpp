/*
 * Draws falling balls itself, with a spin and a bounce, in place of their own sprite renderers,
 * while the physics bodies fall on untouched. follow takes a ball over, lateUpdate then moves each
 * one from its body's position and renews the bounds, and emit draws them. A ball is dropped from
 * the list once it or its sprite is gone.
 */
#include "feel/FallingBallLooks.h"

#include <algorithm>
#include <cmath>

#include "board/Ball.h"
#include "board/BallKind.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"

namespace bh::content {

namespace {
// The world's pull, world units a second squared; a ball's own gravity scale multiplies it.
constexpr float kGravity = 9.81f;
// A bounce takes this much of the spin out of a tumbling ball.
constexpr float kSpinKeptInBounce = 0.7f;
}  // namespace

void FallingBallLooks::follow(const Ball& ball) {
  if (ball.currentBallState != BALL_FALLING) return;
  if (ball.ballType == KIND_BABY_DRAGON || ball.ballType == KIND_DAD_DRAGON) return;
  // Callers may offer the same ball again and again; a second entry would draw it twice.
  if (drawnAt(ball)) return;
  auto* sprite = ball.gameObject()->getComponent<SpriteRenderer>();
  if (!sprite) return;
  Faller f;
  f.ball = &ball;
  f.sprite = sprite;
  f.body = ball.myBody;
  f.drawn = ball.transform().position().xy();
  f.angle = 0;
  f.spin = random_.range(spinMin, spinMax) * (random_.value() < 0.5f ? -1.0f : 1.0f);
  // A ball first seen below the ground (the board let everything go at once) bounces
  // from where it is.
  f.ground = std::min(floorY, f.drawn.y);
  // Turned off because emit draws the sprite from now on.
  sprite->setEnabled(false);
  fallers_.push_back(f);
}

std::optional<Vec2> FallingBallLooks::drawnAt(const Ball& ball) const {
  for (const Faller& f : fallers_)
    if (f.ball.get() == &ball) return f.drawn;
  return std::nullopt;
}

void FallingBallLooks::lateUpdate() {
  // Runs first, since move needs the ball and the bounds loop the sprite, and neither tests them.
  std::erase_if(fallers_, [](const Faller& f) { return !f.ball || !f.sprite; });
  float dt = engine().time().deltaTime;
  for (Faller& f : fallers_) move(f, dt);
  bounds_.reset();
  for (const Faller& f : fallers_) {
    // Half the diagonal leaves room for a sprite turned to any angle about its centre: 1 by 1
    // needs 0.71.
    float reach = f.sprite->sprite.size.length() * 0.5f;
    Rect r{f.drawn - Vec2{reach, reach}, f.drawn + Vec2{reach, reach}};
    bounds_ = bounds_ ? Rect{{std::min(bounds_->min.x, r.min.x), std::min(bounds_->min.y, r.min.y)},
                             {std::max(bounds_->max.x, r.max.x), std::max(bounds_->max.y, r.max.y)}}
                      : r;
  }
}

void FallingBallLooks::move(Faller& f, float dt) {
  Vec2 body = f.ball->transform().position().xy();
  f.angle += f.spin * dt;
  if (!f.bouncing && body.y <= f.ground) {
    f.bouncing = true;
    // Downward speed counts as positive; a body moving up gives 0 and so no bounce.
    float falling = f.body ? -f.body->velocity().y : 0;
    f.speed = std::min(std::max(falling, 0.0f) * bounciness, maxBounceSpeed);
  }
  if (f.bouncing) bounce(f, dt, kGravity * (f.body ? f.body->gravityScale() : 1));
  // From the bounce on only x comes from the body, which may sink below the ground.
  f.drawn = {body.x, f.bouncing ? f.ground + f.height : body.y};
}

void FallingBallLooks::bounce(Faller& f, float dt, float gravity) {
  if (f.height <= 0 && f.speed <= 0) {
    f.height = 0;
    f.speed = 0;
    return;
  }
  // Speed changes before height: speed 2, gravity 9.81 and a step of 0.1 give speed 1.019 and
  // height 0.1019.
  f.speed -= gravity * dt;
  f.height += f.speed * dt;
  if (f.height > 0) return;
  f.height = 0;
  f.speed = -f.speed * bounciness;
  if (f.speed < restSpeed) f.speed = 0;
  f.spin *= kSpinKeptInBounce;
}

std::optional<Rect> FallingBallLooks::worldBounds() const { return bounds_; }

void FallingBallLooks::emit(DrawList& list) const {
  for (const Faller& f : fallers_) {
    if (!f.sprite) continue;
    const SpriteRenderer& r = *f.sprite;
    WorldPose w = r.transform().worldPose();
    DrawItem& item = list.add(DrawItem::Kind::Sprite);
    item.texture = r.sprite.texture;
    item.position = f.drawn;
    // A mirrored ball has a negative scale; the size stays positive.
    item.size = {std::fabs(r.sprite.size.x * w.scale.x), std::fabs(r.sprite.size.y * w.scale.y)};
    item.pivot = r.sprite.pivot;
    item.rotation = w.rotation + f.angle;
    item.color = r.color;
    item.source = id();
  }
}

}  // namespace bh::content
