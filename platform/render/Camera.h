#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/DrawList.h"

namespace bh {

/// The reference screen, logical pixels: the shape every scene is laid out for. A window
/// of another shape shows all of it and more.
inline constexpr Vec2 kReferenceScreen{540, 960};

/// Logical pixels per reference pixel: the reference screen scaled to fit inside.
float referenceScale(Vec2 screenSize);
/// The logical screen that fills a window: its shape, at the reference's width when it
/// is taller than the reference and at its height otherwise, so the reference fits inside.
Vec2 fillingScreen(Vec2 windowSize);

/// Orthographic camera looking down the screen normal from its object's position.
class Camera : public Component {
 public:
  /// Half the view's height on a screen of the reference shape, world units. A screen of
  /// another shape keeps that view whole and sees more beside or above it.
  float orthographicSize = 5;
  /// Where the reference view sits in a larger one, 0..1 of the extra room on each axis:
  /// (0.5, 0) keeps it on the bottom edge, the extra height above it.
  Vec2 viewAnchor{0.5f, 0.5f};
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
  /// The world box of the reference view inside it.
  Rect referenceBounds() const;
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
