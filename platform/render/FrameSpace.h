#pragma once
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

namespace bh {

/// Where a frame's items land in an output of some size: window pixels, origin top-left,
/// y down, the logical screen letterboxed inside.
struct FrameSpace {
  Letterbox box;
  Rect view;
  bool hasView = false;
  Vec2 screen;

  FrameSpace(const DrawList& list, Vec2 outputSize);
  Vec2 toWindow(const DrawItem& item, Vec2 p) const;
  /// Window pixels per unit of the item (a world unit, or a logical pixel for the UI).
  float unit(const DrawItem& item) const;
  /// A window box holding every pixel the item may touch; generous for text, whose
  /// width depends on the font.
  Rect bounds(const DrawList& list, const DrawItem& item) const;
};

}  // namespace bh
