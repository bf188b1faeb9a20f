#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace bh {

class Ball;
class CircleCollider;
class Collider;
class GameObject;
class LineRenderer;
class LinePoint;
class SpriteRenderer;

/// The aim line: while a touch that began above boundImpossibleLine is held, rows of
/// flowing dots show the loaded ball's path up to the first obstacle and one bounce.
class DrawLine : public Component {
 public:
  LineRenderer* line = nullptr;
  /// Aiming is in progress; the gun fires on release only while it is set.
  bool draw = false;
  /// Start, end of the first segment, end of the second segment (world points); shared
  /// by every aim line and kept across level scenes.
  static std::array<Vec2, 3> waypoints;
  // Content.
  /// One dot sprite per loaded-ball kind: colours 0-4, then lightning, bomb, fire.
  std::vector<Sprite> pointerList;
  Sprite pointerSprite;
  ObjectTemplate pointer;
  /// World y: touches at or below it never aim.
  float boundImpossibleLine = 0;

  std::array<Ref<GameObject>, 30> pointers;
  std::array<Ref<GameObject>, 10> pointers2;
  Vec3 lastMousePos;
  bool startAnim = false;

  /// After the level controller, which fires on the release that clears draw.
  int executionOrder() const override { return 0; }
  void start() override;
  void update() override;

  /// Picks the dot sprite for the ball's kind.
  void changePointType(const Ball& ball);

 private:
  void GeneratePoints();
  void GeneratePositionsPoints();
  void HidePoints();
  bool ClickOnGUI(Vec2 screen) const;
  bool mayStartAim(Vec2 touch) const;
  void aim(Vec2 touch);
  /// Sets W1 and W2 to where the ball's centre first touches something and, after a
  /// bounce, touches something again (W2 = W1 when the player keeps the guide short).
  void castFlight(const CircleCollider& ball, Vec2 start, Vec2 direction);
  /// Whether a shot touching the obstacle flies on mirrored; at anything else it stops.
  static bool bouncesOff(const Collider& obstacle);
  int layOutRow(std::span<Ref<GameObject>> dots, size_t limit, Vec2 from, Vec2 to, float perUnit);
  void setLinePoint(size_t index, Vec2 p);

  /// World units: further than any shot flies in view.
  static constexpr float kReach = 100;
};

}  // namespace bh
