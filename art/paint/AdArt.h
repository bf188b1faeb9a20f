#pragma once
// The house ad's art: the game advertising itself.
#include "platform/render/Image.h"

namespace bh::content {

/// The house card's picture: bubbles over a baby dragon in its ball, px × px.
Image drawHouseAdPicture(int px);
/// The banner's icon: the baby dragon ball on a rounded tile, px × px.
Image drawHouseAdIcon(int px);

}  // namespace bh::content
