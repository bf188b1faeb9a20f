#pragma once
// The house ad's art: the other app, its gift of bubbles.
#include "platform/render/Image.h"

namespace bh::content {

/// The house card's picture: the other app's gift of bubbles in confetti, px × px.
Image drawHouseAdPicture(int px);
/// The banner's icon: the gift of bubbles on a rounded tile, px × px.
Image drawHouseAdIcon(int px);

}  // namespace bh::content
