#pragma once
// The moves the level panels share as they open.
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace bh {

class UiElement;
class UiImage;

/// Member coroutines on purpose: clang 14 cannot compile a free coroutine under the
/// fuzzer's coverage with UBSan ("cannot represent a difference across sections").
struct PanelSteps {
  /// Raises the image colour's alpha from where it is by rate a second, one step at the
  /// end of each frame, until it is 1 (the colour itself is kept).
  Sequence fadeInBackdrop(Ref<UiImage> backdrop, float rate) const;
  /// Drops the element from its anchored height to stopY at speed reference pixels a
  /// second, one step at the end of each frame; x is held at 0.
  Sequence dropPicture(Ref<UiElement> picture, float stopY, float speed) const;
};

}  // namespace bh
