#pragma once
#include <optional>

#include "platform/render/DrawList.h"

namespace bh {

/// The texels of a picture that land where it is shown, and where they land.
struct VisiblePart {
  /// Whole texels: the first column and row, and how many of each.
  int x = 0, y = 0, width = 0, height = 0;
  /// Where those texels fall, window pixels: a part of the box the whole picture is drawn in.
  Rect drawn;
};

/// Of a picture of width × height texels stretched over `drawn` (window pixels), the part
/// that falls within `shown`, with a texel to spare on each side so filtering at the
/// edges of what is shown reads the same neighbours as the whole picture would; nothing
/// where none of it is shown. A picture zoomed far past the window then costs what the
/// window shows, not what the zoom covers.
std::optional<VisiblePart> visiblePart(int width, int height, const Rect& drawn, const Rect& shown);

}  // namespace bh
