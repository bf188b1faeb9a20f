#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace bh {

/// Orthographic camera looking down the screen normal from its object's position.
class Camera : public Component {
 public:
  /// Half the view's height, world units; the width follows the screen's aspect.
  float orthographicSize = 5;
  /// Colour behind everything this camera shows.
  Color background{0, 0, 0, 1};

  void awake() override;
  /// The renderer's main camera, or nullptr.
  static Camera* main();

  /// Logical screen pixel (origin bottom-left) to world point.
  Vec2 screenToWorld(Vec2 screenPx) const;
  /// World point to logical screen pixel (origin bottom-left).
  Vec2 worldToScreen(Vec2 world) const;
  /// The world box the camera sees.
  Rect viewBounds() const;
};

/// Where the logical screen lands inside a window: scaled uniformly, centred, with
/// black bars on the other sides, so its aspect is never distorted.
struct Letterbox {
  /// Window pixel of the view's top-left corner.
  Vec2 offset;
  /// Window pixels per logical pixel.
  float scale = 1;
  Vec2 logicalSize;
  /// Window pixel (origin top-left, y down) to logical pixel (origin bottom-left).
  Vec2 windowToLogical(Vec2 window) const;
  /// Logical pixel (origin bottom-left) to window pixel (origin top-left).
  Vec2 logicalToWindow(Vec2 logical) const;
};

/// The letterbox of a logical screen in a window of windowSize pixels.
Letterbox fitLetterbox(Vec2 windowSize, Vec2 logicalSize);

}  // namespace bh
