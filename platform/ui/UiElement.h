#pragma once
#include <cstdint>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace bh {

/// Reference resolution of the UI: offsets and sizes are pixels of the reference screen.
inline constexpr Vec2 kUiReference = kReferenceScreen;

/// Each axis of v times that of by (sizes and offsets times scales).
constexpr Vec2 scaled(Vec2 v, Vec2 by) { return {v.x * by.x, v.y * by.y}; }

/// Logical pixels per reference pixel on a screen of that size.
float uiScale(Vec2 screenSize);
/// The box the anchors of top-level elements are 0..1 of, logical pixels: the whole
/// screen's height, and its width up to the reference's, centred, so that on a wide
/// screen the UI stays over the portrait play area while the scenery fills the sides.
Rect uiView(Vec2 screenSize);
/// Logical screen point (origin bottom-left) of an anchor (0..1 of the UI view) moved by
/// an offset in reference pixels.
Vec2 uiPoint(Vec2 screenSize, Vec2 anchor, Vec2 offset);

/// Where an element lands on the screen this frame.
struct UiPlacement {
  /// Logical screen pixels, origin bottom-left: the element's pivot point and its box.
  Vec2 point;
  Rect rect;
  /// Logical pixels per reference pixel on each axis (the UI scale times the object's
  /// scale and its parents').
  Vec2 scale{1, 1};
  /// Alpha of the element times that of every UI element above it.
  float alpha = 1;
  /// Multiplies the colour (not the alpha): below 1 under a button held down.
  float shade = 1;

  /// A colour as this element draws it.
  Color tinted(Color c) const { return {c.r * shade, c.g * shade, c.b * shade, c.a * alpha}; }
};

/// A rectangle of the screen-space UI (a group of its own; images, texts, sliders and
/// particles are elements too). Without a UI element on an ancestor object it is placed
/// in the view; under one, in the nearest such ancestor's box, so moving, scaling or
/// fading a parent carries its children. The object's Transform gives only scale and
/// rotation; its position is the anchored position below.
class UiElement : public Drawable {
 public:
  /// 0..1 of the parent's box (or of the UI view), (0, 0) bottom-left.
  Vec2 anchor{0.5f, 0.5f};
  /// The anchored position: reference pixels from the anchor point, y up, in the
  /// parent's scale.
  Vec2 offset;
  /// Reference pixels.
  Vec2 size{100, 100};
  /// Point of the element placed at the anchor, 0..1 from its bottom-left.
  Vec2 pivot{0.5f, 0.5f};
  /// Multiplies the alpha of this element and of every element under it.
  float alpha = 1;
  /// Presses on it belong to the UI: buttons, scroll views, panels and their backdrops.
  /// Pictures leave them to the game.
  bool takesTaps = false;
  /// Placed with its pivot on the object's world position, read as a logical screen
  /// point, instead of at the anchor: for pieces game code moves in screen pixels (the
  /// copies that fly to the HUD).
  bool atTransform = false;
  /// Drawn held down, with everything under it: a little smaller and darker (a button
  /// sets it while pressed).
  bool heldLook = false;

  Vec2 anchoredPosition() const { return offset; }
  void setAnchoredPosition(Vec2 p) { offset = p; }

  /// Where it is drawn now.
  UiPlacement placement() const;
  /// The nearest UI element on an ancestor object, or null.
  UiElement* parentElement() const;

  /// A plain element draws nothing; one that takes presses leaves an invisible record
  /// of its box, so that presses find it.
  void emit(DrawList& list) const override;

 private:
  // A drawing pass places every element once: parents are placed for their children
  // before (they were created first), so each placement is worked out only once a pass.
  mutable UiPlacement placed_;
  mutable uint64_t placedInPass_ = 0;
};

}  // namespace bh
