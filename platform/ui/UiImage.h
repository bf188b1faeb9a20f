#pragma once
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace bh {

/// Reference resolution of the HUD: offsets and sizes are pixels of a 540 × 960 screen.
inline constexpr Vec2 kUiReference{540, 960};

/// Logical pixels per reference pixel on a screen of that size.
float uiScale(Vec2 screenSize);
/// Logical screen point (origin bottom-left) of an anchor (0..1 of the view) moved by
/// an offset in reference pixels.
Vec2 uiPoint(Vec2 screenSize, Vec2 anchor, Vec2 offset);

/// Screen-space sprite over the world, anchored to the view; drawn in creation order.
/// The object's lossy scale and rotation apply on top (for pops and spins).
class UiImage : public Drawable {
 public:
  Sprite sprite;
  /// 0..1 of the view, (0, 0) bottom-left.
  Vec2 anchor{0.5f, 0.5f};
  /// Reference pixels from the anchor, y up.
  Vec2 offset;
  /// Reference pixels.
  Vec2 size{100, 100};
  /// Point of the image placed at the anchor, 0..1 from its bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  Color color;
  /// Presses on it belong to the UI; a picture leaves them to the game.
  bool takesTaps = false;
  /// Set by an animation each frame; the transform stays as game code left it.
  DrawPose pose;

  void emit(DrawList& list) const override;
};

}  // namespace bh
