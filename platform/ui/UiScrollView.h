#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"

namespace bh {

class UiElement;

/// Scrolls its content element by dragging inside its own element's box, and keeps it
/// gliding after the release (inertia). Disabled, it takes no drags and stops gliding.
/// The content's anchored position is the scroll value; it has no limits of its own.
class UiScrollView : public Component {
 public:
  Ref<UiElement> content;
  bool vertical = true;
  bool horizontal = false;
  /// Fraction of the glide speed left after one second.
  float decelerationRate = 0.135f;
  /// Reference pixels a press must travel before it becomes a drag (and stops being a
  /// button's press).
  float dragThreshold = 12;
  /// Raised after every move the scroll view makes (drag or glide), with the content's
  /// anchored position. Moves made by game code raise nothing.
  Signal<Vec2> onValueChanged;

  /// One drag that moves the content by delta reference pixels, then the change event;
  /// nothing while disabled. No glide follows.
  void dragBy(Vec2 delta);
  /// Glide speed, reference pixels a second.
  Vec2 velocity() const { return velocity_; }

  void update() override;
  void onDisable() override;

  // Used by the UI's pointer routing; the drag's moves are in logical screen pixels.
  void beginDrag();
  void dragTo(Vec2 deltaSinceLastMove, float dtSeconds);
  void endDrag();
  bool dragging() const { return dragging_; }

 private:
  /// The part of a move along the axes it scrolls.
  Vec2 along(Vec2 delta) const;
  /// Moves the content by delta reference pixels, then tells.
  void move(Vec2 delta);
  /// Logical screen pixels as reference pixels of the content's offset.
  Vec2 toContentUnits(Vec2 screenDelta) const;

  Vec2 velocity_;
  bool dragging_ = false;
};

}  // namespace bh
