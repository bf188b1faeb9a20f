#pragma once
#include "platform/render/Sprite.h"
#include "platform/ui/UiElement.h"

namespace bh {

/// A progress bar of the screen-space UI, placed like any UI element (its size is the
/// whole slider): a background with a fill area inside it whose filled part grows from
/// the left with the value.
class UiSlider : public UiElement {
 public:
  UiSlider() { size = {300, 40}; }

  Sprite background, fill;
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
  /// That point from the slider's pivot, reference pixels at scale 1.
  Vec2 fromPivot(float fraction) const;

  float value_ = 0;
};

}  // namespace bh
