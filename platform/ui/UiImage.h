#pragma once
#include "platform/render/Sprite.h"
#include "platform/ui/UiElement.h"

namespace bh {

/// A sprite of the screen-space UI, placed like any UI element and drawn in creation
/// order. The object's scale and rotation apply on top (for pops and spins).
class UiImage : public UiElement {
 public:
  Sprite sprite;
  Color color;
  /// Set by an animation each frame; the transform stays as game code left it.
  DrawPose pose;

  void emit(DrawList& list) const override;
};

}  // namespace bh
