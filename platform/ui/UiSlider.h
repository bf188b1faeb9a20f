#pragma once
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace bh {

/// Screen-space progress bar anchored like a UiImage: a background with a fill area
/// inside it whose filled part grows from the left with the value.
class UiSlider : public Drawable {
 public:
  Sprite background, fill;
  /// 0..1 of the view, (0, 0) bottom-left.
  Vec2 anchor{0.5f, 0.5f};
  /// Reference pixels from the anchor, y up.
  Vec2 offset;
  /// Whole slider, reference pixels.
  Vec2 size{300, 40};
  /// Point of the slider placed at the anchor, 0..1 from its bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  /// The fill area at value 1, reference pixels, centred in the slider.
  Vec2 fillSize{280, 24};
  Color color, fillColor;

  /// Value 0..1 (anything else is clamped; NaN reads as 0).
  void setValue(float v);
  float value() const { return value_; }
  /// Point on the fill area's middle line at a fraction of its width (0 left end,
  /// 1 right end), in reference pixels from the anchor point, as drawn (object scale
  /// included): give a marker with the same anchor this as its offset.
  Vec2 fillPointAt(float fraction) const;

  void emit(DrawList& list) const override;

 private:
  float value_ = 0;
};

}  // namespace bh
