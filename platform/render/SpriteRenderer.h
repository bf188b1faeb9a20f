#pragma once
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace bh {

/// Draws a sprite at its object's world position, rotation and lossy scale.
class SpriteRenderer : public RendererComponent {
 public:
  Sprite sprite;
  /// Multiplies the texture's colour and alpha.
  Color color;
  bool flipX = false;
  /// Set by an animation each frame; the transform stays as game code left it.
  DrawPose pose;

  std::optional<Rect> worldBounds() const override;
  void emit(DrawList& list) const override;
};

/// World box of a size × scale rectangle with the pivot at position, turned by degrees.
Rect rotatedBounds(Vec2 position, Vec2 size, Vec2 pivot, float degrees);

}  // namespace bh
