#pragma once
#include <optional>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace bh {
class Ball;
class RigidBody;
class SpriteRenderer;
}  // namespace bh

namespace bh::content {

/// Draws the balls that fall off the board: they tumble, and bounce off the bottom of the
/// screen until they burst. Only the drawing moves: their bodies fall on exactly as the
/// rules say, out of sight, while this draws them where they seem to be.
class FallingBallLooks : public RendererComponent {
 public:
  /// Height of a ball's centre when it seems to touch the ground, world units.
  float floorY = -8.1f;
  /// Share of its speed a ball keeps in a bounce.
  float bounciness = 0.42f;
  /// Fastest bounce, world units a second, so a ball from the top does not leap away.
  float maxBounceSpeed = 9;
  /// A bounce slower than this ends in rest on the ground.
  float restSpeed = 1;
  /// Turn of a falling ball, degrees a second, either way.
  float spinMin = 150, spinMax = 480;

  /// Takes over the drawing of a falling ball (a dragon, or a ball not falling, is left
  /// alone; a ball already followed stays as it is).
  void follow(const Ball& ball);
  /// Where a followed ball is drawn, or nothing for a ball not followed.
  std::optional<Vec2> drawnAt(const Ball& ball) const;
  int followed() const { return static_cast<int>(fallers_.size()); }

  void lateUpdate() override;
  std::optional<Rect> worldBounds() const override;
  void emit(DrawList& list) const override;

 private:
  struct Faller {
    Ref<const Ball> ball;
    Ref<SpriteRenderer> sprite;
    Ref<RigidBody> body;
    Vec2 drawn;
    float angle, spin;
    bool bouncing = false;
    /// Height it bounces from, and its height above that and upward speed now.
    float ground = 0, height = 0, speed = 0;
  };
  std::vector<Faller> fallers_;
  std::optional<Rect> bounds_;
  Random random_{0xfa11u};

  void move(Faller& f, float dt);
  void bounce(Faller& f, float dt, float gravity);
};

}  // namespace bh::content
